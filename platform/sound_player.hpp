// Sound output: one WAVE image at a time, played on an audio thread of its
// own so that the user-interface thread may sleep while it plays.
#pragma once

#include "platform/platform.hpp"
#include "platform/wave.hpp"

#include <QAudioDevice>
#include <QByteArray>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

// Decides what the device hears next: the current sound, converted to 16-bit
// stereo at the output rate, looping or not; or silence. play() and stop()
// may be called from any thread; render() belongs to the audio thread.
class SoundMixer {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kDefaultRate = 44100;

  // Replaces the current sound. An empty or unreadable image, or one
  // without samples, leaves silence.
  void play(const QByteArray& wave, bool loop);
  void stop();

  // Audio thread: fills `frames` interleaved stereo frames and returns how
  // many of them came from a sound; the rest are silence.
  std::size_t render(std::int16_t* out, std::size_t frames);
  // Audio thread, before rendering: the rate the device runs at.
  void setOutputRate(int rate);
  bool playing() const { return current_ != nullptr; }  // audio thread

  // Every play() and stop() is numbered. render() records the number of
  // the last one it acted on, and when.
  std::uint64_t requested() const { return requested_.load(); }
  std::uint64_t started() const { return started_.load(); }
  std::chrono::steady_clock::time_point startedAt() const {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(startedAtTicks_.load()));
  }

 private:
  struct Voice {
    QByteArray image;  // shares the caller's buffer, keeping it alive
    WaveInfo info;
    bool loop;
  };
  void post(std::shared_ptr<const Voice> voice);
  void takePending();
  std::int32_t sample(const Voice& v, std::size_t frame, int channel) const;

  std::mutex mutex_;
  std::shared_ptr<const Voice> pending_;  // guarded by mutex_
  std::uint64_t pendingNumber_ = 0;       // guarded by mutex_
  std::atomic<bool> hasPending_{false};
  std::atomic<std::uint64_t> requested_{0};
  std::atomic<std::uint64_t> started_{0};
  std::atomic<std::chrono::steady_clock::rep> startedAtTicks_{0};

  // Audio thread only. Positions are source frames in 32.32 fixed point.
  std::shared_ptr<const Voice> current_;
  std::uint64_t position_ = 0;
  std::uint64_t step_ = 0;
  int outputRate_ = kDefaultRate;
};

// The game's sound player over Qt Multimedia. The calls only hand the sound
// over to the audio thread; they never wait for it.
class QtSoundPlayer final : public SoundPlayer {
 public:
  // Plays on the system's default output.
  QtSoundPlayer();
  // Plays on `device`; a null device plays nothing.
  explicit QtSoundPlayer(const QAudioDevice& device);
  ~QtSoundPlayer() override;
  QtSoundPlayer(const QtSoundPlayer&) = delete;
  QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

  void play(const QByteArray& wave) override;
  void playLooping(const QByteArray& wave) override;
  void stop() override;

  // For tools and tests: waits up to `timeoutMs` until the output is open
  // or has been given up. True when sound reaches a device.
  bool waitForOutput(int timeoutMs);
  const SoundMixer& mixer() const { return mixer_; }

 private:
  class AudioThread;
  SoundMixer mixer_;
  std::unique_ptr<AudioThread> thread_;
};

}  // namespace platform
