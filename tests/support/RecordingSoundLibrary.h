/*
 * Stands in for the sound library in tests: an incoming call becomes one line of text in a shared
 * log, and the public switches decide what the loading, playing and start calls answer. A test
 * sets the switches, runs the code under test, then takes the log and compares it. Sample and
 * stream handles are only labelled addresses, so later calls can be logged by the label given at
 * creation. One mutex guards the log, the labels and the counters, so calls may come from several
 * threads; the switches themselves are read without it.
 */
#pragma once

#include "engine/platform/SoundLibrary.h"

#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A sound library that plays nothing: it writes every call into a log, in
// the FSOUND call's name, and answers as it is told. Handles are named
// "sample1", "stream1" and so on in order of creation; channels are handed
// out from 1 up.
class RecordingSoundLibrary : public SoundLibrary {
public:
  // Matches the header's version by default; a test assigns another number to play a library of a
  // different version.
  float version = FSOUND_VERSION;
  // Results of the start attempts in turn; success once used up.
  std::deque<bool> initResults;
  // While false, a load is still logged but returns null and uses up no handle number, so the next
  // successful load continues the count without a gap.
  bool samplesLoad = true;
  bool streamsOpen = true;
  // While false, every play call answers -1 and the channel counter stands still.
  bool channelsFree = true;

  std::vector<std::string> takeLog() {
    // Emptying the log in the same locked step means an entry added by another thread lands either
    // in this result or in the next, never in both or neither.
    std::lock_guard lock(mutex);
    return std::exchange(log, {});
  }

  float getVersion() override {
    record("GetVersion");
    return version;
  }
  bool setHWND(void *window) override {
    record(window == nullptr ? "SetHWND null" : "SetHWND window");
    return true;
  }
  bool setOutput(int outputType) override {
    record("SetOutput " + std::to_string(outputType));
    return true;
  }
  bool init(int mixRate, int softwareChannels, unsigned int flags) override {
    record("Init " + std::to_string(mixRate) + " " +
           std::to_string(softwareChannels) + " " + std::to_string(flags));
    // Taken only after record() has returned, because record() locks the same non-recursive mutex
    // and would deadlock if called with it held.
    std::lock_guard lock(mutex);
    if (initResults.empty()) {
      return true;
    }
    bool result = initResults.front();
    initResults.pop_front();
    return result;
  }
  void close() override { record("Close"); }
  bool setSFXMasterVolume(int volume) override {
    // record() always returns true, so the calls that pass its result on report success whatever
    // their arguments.
    return record("SetSFXMasterVolume " + std::to_string(volume));
  }

  FSOUND_SAMPLE *sampleLoad(int index, const std::string &fileName,
                            unsigned int mode, int offset,
                            int length) override {
    record("Sample_Load " + std::to_string(index) + " " + fileName + " " +
           hex(mode) + " " + std::to_string(offset) + " " +
           std::to_string(length));
    return samplesLoad ? reinterpret_cast<FSOUND_SAMPLE *>(newHandle("sample"))
                       : nullptr;
  }
  bool sampleSetMode(FSOUND_SAMPLE *sample, unsigned int mode) override {
    return record("Sample_SetMode " + nameOf(sample) + " " + hex(mode));
  }
  void sampleFree(FSOUND_SAMPLE *sample) override {
    record("Sample_Free " + nameOf(sample));
  }
  // The log keeps the channel that was asked for, while the answer is the next number from the
  // shared counter, so the two usually differ.
  int playSound(int channel, FSOUND_SAMPLE *sample) override {
    record("PlaySound " + std::to_string(channel) + " " + nameOf(sample));
    return nextChannel();
  }
  int playSoundEx(int channel, FSOUND_SAMPLE *sample, FSOUND_DSPUNIT *dsp,
                  bool startPaused) override {
    record("PlaySoundEx " + std::to_string(channel) + " " + nameOf(sample) +
           (dsp == nullptr ? " nodsp" : " dsp") +
           (startPaused ? " paused" : " playing"));
    return nextChannel();
  }
  bool setVolume(int channel, int volume) override {
    return record("SetVolume " + std::to_string(channel) + " " +
                  std::to_string(volume));
  }
  bool setVolumeAbsolute(int channel, int volume) override {
    return record("SetVolumeAbsolute " + std::to_string(channel) + " " +
                  std::to_string(volume));
  }
  bool setPan(int channel, int pan) override {
    return record("SetPan " + std::to_string(channel) + " " +
                  std::to_string(pan));
  }
  bool setPaused(int channel, bool paused) override {
    return record("SetPaused " + std::to_string(channel) + " " +
                  (paused ? "true" : "false"));
  }
  bool stopSound(int channel) override {
    return record("StopSound " + std::to_string(channel));
  }

  FSOUND_STREAM *streamOpen(const std::string &fileName, unsigned int mode,
                            int offset, int length) override {
    record("Stream_Open " + fileName + " " + hex(mode) + " " +
           std::to_string(offset) + " " + std::to_string(length));
    return streamsOpen ? reinterpret_cast<FSOUND_STREAM *>(newHandle("stream"))
                       : nullptr;
  }
  int streamPlay(int channel, FSOUND_STREAM *stream) override {
    record("Stream_Play " + std::to_string(channel) + " " + nameOf(stream));
    // Streams draw from the same counter as samples: a sample played first gets 1, a stream played
    // next gets 2.
    return nextChannel();
  }
  bool streamSetPosition(FSOUND_STREAM *stream,
                         unsigned int position) override {
    return record("Stream_SetPosition " + nameOf(stream) + " " +
                  std::to_string(position));
  }
  bool streamStop(FSOUND_STREAM *stream) override {
    return record("Stream_Stop " + nameOf(stream));
  }
  bool streamClose(FSOUND_STREAM *stream) override {
    // The label stays after closing, so a later call with the same handle is still logged under
    // its old name. The same holds for freed samples.
    return record("Stream_Close " + nameOf(stream));
  }

private:
  static std::string hex(unsigned int value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
  }
  bool record(const std::string &call) {
    std::lock_guard lock(mutex);
    log.push_back(call);
    return true;
  }
  // Handles are addresses inside this object that nothing ever reads.
  void *newHandle(const std::string &kind) {
    // Must not be held by the caller; nameOf() and nextChannel() lock it too, and each releases it
    // before record() runs.
    std::lock_guard lock(mutex);
    // Labels are never removed, so their number is the next unused byte. Creating a sample, a
    // stream and a sample uses bytes 0, 1 and 2, named sample1, stream1 and sample2. A 65th handle
    // makes at() throw std::out_of_range.
    void *handle = &handleBytes.at(names.size());
    names[handle] = kind + std::to_string(++counts[kind]);
    return handle;
  }
  std::string nameOf(const void *handle) {
    std::lock_guard lock(mutex);
    auto found = names.find(handle);
    // A pointer that did not come from newHandle() is logged as "null" too, just like a null one.
    return found == names.end() ? "null" : found->second;
  }
  int nextChannel() {
    std::lock_guard lock(mutex);
    return channelsFree ? ++channels : -1;
  }

  std::mutex mutex;
  std::vector<std::string> log;
  std::array<char, 64> handleBytes{};
  std::map<const void *, std::string> names;
  std::map<std::string, int> counts;
  int channels = 0;
};
