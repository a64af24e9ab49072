/* Writes a small Ogg Vorbis file for the tests and the fuzzing seeds:
 *   make_test_ogg <output> <samples per channel> [channels] [rate]
 * A tone, encoded with libvorbisenc. It is a program of its own because the
 * encoder's library and the game's integer decoder define the same symbols
 * and cannot share one executable. */
#include <vorbis/vorbisenc.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

/* Takes finished pages from the stream and writes each as header and body. pageout hands over a
   page only once enough data has gathered; flush forces out what is left, even as a short page.
   Returns 0 at the first short write. */
static int writePages(ogg_stream_state *stream, FILE *file, int flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(stream, &page)
               : ogg_stream_pageout(stream, &page)) {
    if (fwrite(page.header, 1, (size_t)page.header_len, file) !=
            (size_t)page.header_len ||
        fwrite(page.body, 1, (size_t)page.body_len, file) !=
            (size_t)page.body_len) {
      return 0;
    }
  }
  return 1;
}

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s output samples [channels] [rate]\n", argv[0]);
    return 2;
  }
  long samples = atol(argv[2]);
  int channels = argc > 3 ? atoi(argv[3]) : 1;
  long rate = argc > 4 ? atol(argv[4]) : 44100;
  FILE *file = fopen(argv[1], "wb");
  if (file == NULL || samples < 0 || channels < 1 || rate < 1) {
    return 1;
  }

  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
    return 1;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  ogg_packet header, commentHeader, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader,
                            &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codebooks);
  /* The three headers are flushed so that the first audio packet starts on a fresh page, as Vorbis
     in Ogg requires. */
  int ok = writePages(&stream, file, 1);

  const long chunk = 1024;
  for (long done = 0; done < samples && ok; done += chunk) {
    /* 2500 samples go in as 1024, 1024 and 452. */
    long count = samples - done < chunk ? samples - done : chunk;
    float **buffer = vorbis_analysis_buffer(&dsp, (int)count);
    for (long i = 0; i < count; ++i) {
      for (int c = 0; c < channels; ++c) {
        /* done + i counts from the start of the file, so the sine runs on smoothly across chunks.
           0.05 radians a sample is about 351 Hz at 44100. */
        buffer[c][i] = 0.5f * (float)sin((double)(done + i) * 0.05);
      }
    }
    vorbis_analysis_wrote(&dsp, (int)count);
    /* The encoder holds samples back for overlapping blocks, so a chunk may yield no block or
       several. */
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, NULL);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        ok = ok && writePages(&stream, file, 0);
      }
    }
  }
  /* Zero samples mark the end of the input: the encoder then gives up what it held and marks the
     last packet as final. */
  vorbis_analysis_wrote(&dsp, 0);
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, NULL);
    vorbis_bitrate_addblock(&block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      ok = ok && writePages(&stream, file, 0);
    }
  }
  ok = ok && writePages(&stream, file, 1);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  /* fclose comes first so that it runs even when ok is 0, and a failure to write the buffered rest
     still counts. */
  return fclose(file) == 0 && ok ? 0 : 1;
}
