/* Writes an Ogg Vorbis file of a 440 Hz tone for the sound tests:
 *   write_test_ogg FILE CHANNELS RATE FRAMES
 * A program of its own because the encoder's library defines the same
 * symbols as the integer decoder that the game links. */
#include <vorbis/vorbisenc.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

static const double TONE_HZ = 440.0;
static const double AMPLITUDE = 0.5;
static const double PI = 3.14159265358979323846;
static const float QUALITY = 0.4f;
/* The most frames handed to the encoder at once; it bounds each buffer request, not the length of
   the file. */
static const long BLOCK_FRAMES = 1024;

/* Writes the pages the stream has ready and returns 0 on a short write. Without flush only filled
   pages come out; with it a partly filled page is forced out too. */
static int writePages(ogg_stream_state *stream, FILE *out, int flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page)) {
    if (fwrite(page.header, 1, (size_t)page.header_len, out) != (size_t)page.header_len ||
        fwrite(page.body, 1, (size_t)page.body_len, out) != (size_t)page.body_len) {
      return 0;
    }
  }
  return 1;
}

/* Takes finished blocks from the encoder until it needs more input. Each is analysed and handed to
   the bitrate manager, which then yields the packets; that is why vorbis_analysis gets no packet
   to fill. */
static int drain(vorbis_dsp_state *dsp, vorbis_block *block, ogg_stream_state *stream,
                 FILE *out) {
  ogg_packet packet;
  while (vorbis_analysis_blockout(dsp, block) == 1) {
    vorbis_analysis(block, NULL);
    vorbis_bitrate_addblock(block);
    while (vorbis_bitrate_flushpacket(dsp, &packet)) {
      ogg_stream_packetin(stream, &packet);
      if (!writePages(stream, out, 0)) {
        return 0;
      }
    }
  }
  return 1;
}

int main(int argc, char **argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s FILE CHANNELS RATE FRAMES\n", argv[0]);
    return 2;
  }
  int channels = atoi(argv[2]);
  long rate = atol(argv[3]);
  long frames = atol(argv[4]);
  FILE *out = fopen(argv[1], "wb");
  if (out == NULL) {
    return 1;
  }
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, QUALITY) != 0) {
    return 1;
  }
  vorbis_comment_init(&comment);
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_init(&stream, 1);
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  /* Flushing here ends the header pages, since Vorbis requires the audio to begin on a fresh page. */
  int ok = writePages(&stream, out, 1);
  for (long done = 0; ok && done < frames; done += BLOCK_FRAMES) {
    /* The last block may be shorter: 2500 frames go in as 1024, 1024 and 452. */
    long count = frames - done < BLOCK_FRAMES ? frames - done : BLOCK_FRAMES;
    float **buffer = vorbis_analysis_buffer(&dsp, (int)count);
    for (long i = 0; i < count; ++i) {
      /* The phase comes from the frame's position in the whole file, so the tone runs on without a
         jump between blocks. */
      float value = (float)(AMPLITUDE * sin(2.0 * PI * TONE_HZ * (double)(done + i) / (double)rate));
      for (int c = 0; c < channels; ++c) {
        buffer[c][i] = value;
      }
    }
    vorbis_analysis_wrote(&dsp, (int)count);
    ok = drain(&dsp, &block, &stream, out);
  }
  /* A count of 0 tells the encoder that the input has ended; the last drain and flush write out
     what it still holds. */
  vorbis_analysis_wrote(&dsp, 0);
  ok = ok && drain(&dsp, &block, &stream, out) && writePages(&stream, out, 1);
  /* Cleared in reverse order of set-up, with the info last because the encoder state refers to it. */
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  /* fclose comes first in the condition so that the file is closed even after a failed write, and
     a failed close also gives exit code 1. */
  return fclose(out) == 0 && ok ? 0 : 1;
}
