#include "platform/sound_player.hpp"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <vector>

namespace platform {

// --- SoundMixer ----------------------------------------------------------

void SoundMixer::play(const QByteArray& wave, bool loop) {
  std::shared_ptr<const Voice> voice;
  if (const auto info = parseWave(std::as_bytes(std::span(wave.constData(), std::size_t(wave.size()))));
      info && info->frames > 0) {
    voice = std::make_shared<const Voice>(Voice{wave, *info, loop});
  }
  post(std::move(voice));
}

void SoundMixer::stop() { post(nullptr); }

void SoundMixer::post(std::shared_ptr<const Voice> voice) {
  {
    std::lock_guard lock(mutex_);
    pending_.swap(voice);
    pendingNumber_ = ++requested_;
    hasPending_.store(true, std::memory_order_release);
  }
  // `voice` now holds a sound that never started; it is released here,
  // outside the lock.
}

void SoundMixer::takePending() {
  std::shared_ptr<const Voice> next;
  std::uint64_t number;
  {
    std::lock_guard lock(mutex_);
    next.swap(pending_);
    number = pendingNumber_;
    hasPending_.store(false, std::memory_order_relaxed);
  }
  current_.swap(next);
  position_ = 0;
  if (current_) step_ = (std::uint64_t(current_->info.sampleRate) << 32) / std::uint64_t(outputRate_);
  startedAtTicks_.store(std::chrono::steady_clock::now().time_since_epoch().count());
  started_.store(number);
}

void SoundMixer::setOutputRate(int rate) {
  if (rate <= 0) return;
  outputRate_ = rate;
  if (current_) step_ = (std::uint64_t(current_->info.sampleRate) << 32) / std::uint64_t(outputRate_);
}

std::int32_t SoundMixer::sample(const Voice& v, std::size_t frame, int channel) const {
  const WaveInfo& info = v.info;
  const int c = info.channels == 2 ? channel : 0;
  const auto* p = reinterpret_cast<const unsigned char*>(v.image.constData()) + info.dataOffset +
                  frame * std::size_t(info.bytesPerFrame());
  if (info.bitsPerSample == 8) return (std::int32_t(p[c]) - 128) * 256;
  return std::int16_t(std::uint16_t(p[2 * c] | p[2 * c + 1] << 8));
}

std::size_t SoundMixer::render(std::int16_t* out, std::size_t frames) {
  if (hasPending_.load(std::memory_order_acquire)) takePending();
  std::size_t done = 0;
  while (done < frames && current_) {
    const Voice& v = *current_;
    const std::size_t count = v.info.frames;
    std::size_t index = std::size_t(position_ >> 32);
    if (index >= count) {
      if (!v.loop) {
        current_.reset();
        break;
      }
      position_ -= std::uint64_t(count) << 32;
      continue;
    }
    // Linear interpolation towards the next frame: the first one again when
    // looping, silence after the last one otherwise.
    const std::int64_t frac = std::int64_t(position_ & 0xFFFFFFFFu);
    const std::size_t next = index + 1;
    const bool hasNext = next < count || v.loop;
    for (int ch = 0; ch < kChannels; ++ch) {
      const std::int64_t a = sample(v, index, ch);
      const std::int64_t b = hasNext ? sample(v, next < count ? next : 0, ch) : 0;
      out[done * kChannels + ch] = std::int16_t(a + (((b - a) * frac) >> 32));
    }
    position_ += step_;
    ++done;
  }
  std::fill(out + done * kChannels, out + frames * kChannels, std::int16_t(0));
  return done;
}

// --- QtSoundPlayer -------------------------------------------------------

namespace {

// The device keeps this much queued: enough to ride out a busy machine,
// little enough that a new sound is heard at once.
constexpr int kBufferMs = 20;
// The audio thread tops the device up this often, and at once after a call.
constexpr int kFeedIntervalMs = 4;
// Silence for this long suspends the stream. Long enough that the sounds of
// a game follow one another on a running stream, since a stream just resumed
// can be slow to take samples again; short enough that waiting costs nothing.
constexpr int kSuspendAfterMs = 1500;
// A rest this much longer closes the stream; reopening it takes tens of
// milliseconds.
constexpr int kCloseAfterMs = 20000;

// Lives on the audio thread and writes the mixer's output into the sink.
// Push mode rather than the sink's own pull timer: a call can then hand
// its sound over right away instead of at the sink's next tick.
class Feeder final : public QObject {
 public:
  Feeder(SoundMixer& mixer, QAudioSink& sink, QIODevice& out) : mixer_(mixer), sink_(sink), out_(&out) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Feeder::feed);
    timer_.start(kFeedIntervalMs);
    closer_.setSingleShot(true);
    connect(&closer_, &QTimer::timeout, this, &Feeder::close);
  }

  void feed() {
    wakePending.store(false);
    if (!timer_.isActive() && !wakeUp()) return;
    const std::size_t frameBytes = sizeof(std::int16_t) * SoundMixer::kChannels;
    const std::size_t frames = std::min(std::size_t(std::max<qint64>(sink_.bytesFree(), 0)) / frameBytes,
                                        block_.size() / SoundMixer::kChannels);
    if (frames > 0) {
      mixer_.render(block_.data(), frames);
      out_->write(reinterpret_cast<const char*>(block_.data()), qint64(frames * frameBytes));
    }
    // Nothing to play: once the tail of the last sound has reached the
    // device, rest, so that an idle game costs no processor time. A sound
    // still waiting for room is not silence: a stream just resumed can take
    // a while to take samples again, and resting then would lose the sound.
    if (mixer_.playing() || mixer_.started() < mixer_.requested()) {
      silentMs_ = 0;
    } else if ((silentMs_ += kFeedIntervalMs) > kSuspendAfterMs) {
      timer_.stop();
      sink_.suspend();
      closer_.start(kCloseAfterMs);
    }
  }

  std::atomic<bool> wakePending{false};

 private:
  SoundMixer& mixer_;
  QAudioSink& sink_;
  QIODevice* out_;  // null while resting
  // Woken from rest by a call: the device takes samples again.
  bool wakeUp() {
    closer_.stop();
    if (out_) {
      sink_.resume();
    } else if (!(out_ = sink_.start())) {
      return false;
    }
    timer_.start(kFeedIntervalMs);
    silentMs_ = 0;
    return true;
  }

  // A long rest closes the stream, which the sound server's client would
  // otherwise still wake for now and then.
  void close() {
    sink_.stop();
    out_ = nullptr;
  }

  QTimer timer_;
  QTimer closer_;
  int silentMs_ = 0;
  std::vector<std::int16_t> block_ = std::vector<std::int16_t>(8192 * SoundMixer::kChannels);
};

}  // namespace

class QtSoundPlayer::AudioThread final : public QThread {
 public:
  AudioThread(SoundMixer& mixer, std::optional<QAudioDevice> device) : mixer_(mixer), device_(std::move(device)) {
    setObjectName(QStringLiteral("audio"));
  }

  bool waitForOutput(int timeoutMs) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return state_ != State::Opening; });
    return state_ == State::Open;
  }

  // Any thread: has the feeder top up now rather than at its next tick.
  void wake() {
    Feeder* feeder = feeder_.load();
    if (feeder && !feeder->wakePending.exchange(true))
      QMetaObject::invokeMethod(feeder, &Feeder::feed, Qt::QueuedConnection);
  }

 protected:
  void run() override {
    // The device is looked up here: asking the sound server can take a while.
    const QAudioDevice device = device_ ? *device_ : QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
      report(State::Closed);
      return;
    }
    QAudioFormat format;
    format.setSampleRate(SoundMixer::kDefaultRate);
    format.setChannelCount(SoundMixer::kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
      const int rate = device.preferredFormat().sampleRate();
      if (rate > 0) format.setSampleRate(rate);
    }
    mixer_.setOutputRate(format.sampleRate());

    QAudioSink sink(device, format);
    sink.setBufferSize(format.bytesForDuration(kBufferMs * 1000));
    QIODevice* out = sink.start();
    if (!out || sink.error() != QAudio::NoError || sink.state() == QAudio::StoppedState) {
      report(State::Closed);
      return;
    }
    {
      Feeder feeder(mixer_, sink, *out);
      feeder.feed();
      feeder_.store(&feeder);
      report(State::Open);
      exec();
      feeder_.store(nullptr);
    }
    sink.stop();
  }

 private:
  enum class State { Opening, Open, Closed };
  void report(State s) {
    {
      std::lock_guard lock(mutex_);
      state_ = s;
    }
    ready_.notify_all();
  }

  SoundMixer& mixer_;
  std::optional<QAudioDevice> device_;
  std::atomic<Feeder*> feeder_{nullptr};
  std::mutex mutex_;
  std::condition_variable ready_;
  State state_ = State::Opening;
};

QtSoundPlayer::QtSoundPlayer() : thread_(std::make_unique<AudioThread>(mixer_, std::nullopt)) {
  thread_->start(QThread::TimeCriticalPriority);
}

QtSoundPlayer::QtSoundPlayer(const QAudioDevice& device) : thread_(std::make_unique<AudioThread>(mixer_, device)) {
  thread_->start(QThread::TimeCriticalPriority);
}

QtSoundPlayer::~QtSoundPlayer() {
  thread_->quit();
  thread_->wait();
}

void QtSoundPlayer::play(const QByteArray& wave) {
  mixer_.play(wave, false);
  thread_->wake();
}

void QtSoundPlayer::playLooping(const QByteArray& wave) {
  mixer_.play(wave, true);
  thread_->wake();
}

void QtSoundPlayer::stop() {
  mixer_.stop();
  thread_->wake();
}

bool QtSoundPlayer::waitForOutput(int timeoutMs) { return thread_->waitForOutput(timeoutMs); }

}  // namespace platform
