#include "platform/AlsaToneOutput.h"

#include "platform/AlsaSupport.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <numbers>

namespace korvalo {

namespace {

constexpr int kMinHz = 37;     // the lowest pitch a PC beep takes
constexpr int kMaxHz = 20000;  // the highest a script asks for, below half the sample rate
constexpr int kMaxMs = 10000;  // a script beep is short; never hang for minutes
constexpr int kSlackMs = 1000; // what a device may take beyond the tone before it is given up
constexpr unsigned kMinBufferMs = 50;
constexpr unsigned kMaxBufferMs = 1000;
constexpr unsigned kPadFrames = AlsaToneOutput::SampleRate / 20; // 50 ms of silence after the tone
constexpr double kAmplitude = 0.3 * 32767;

/// Opened without blocking, so that a device another program holds, or one
/// that stops taking samples, is given up at the deadline rather than hangs.
class Playback
{
public:
    explicit Playback(const std::string &device)
    {
        if (snd_pcm_open(&fPcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
            fPcm = nullptr;
    }
    ~Playback()
    {
        if (fPcm) {
            snd_pcm_drop(fPcm);
            snd_pcm_close(fPcm);
        }
    }
    Playback(const Playback &) = delete;
    Playback &operator=(const Playback &) = delete;

    /// A buffer that holds the whole beep where it can, so that a busy machine that does not
    /// come back in time to refill it cannot break the tone up.
    bool configure(std::size_t frames)
    {
        const auto ms = static_cast<unsigned>(frames * 1000 / AlsaToneOutput::SampleRate);
        const unsigned latencyUs = std::clamp(ms, kMinBufferMs, kMaxBufferMs) * 1000;
        return fPcm
               && snd_pcm_set_params(fPcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                     AlsaToneOutput::SampleRate, 1, latencyUs)
                      == 0;
    }

    /// Writes every frame, waiting on the device for room; false when the
    /// device fails or the deadline passes first.
    bool write(const std::vector<std::int16_t> &frames, const QDeadlineTimer &deadline)
    {
        std::size_t done = 0;
        while (done < frames.size()) {
            if (deadline.hasExpired())
                return false;
            const snd_pcm_sframes_t n = snd_pcm_writei(fPcm, frames.data() + done, frames.size() - done);
            if (n == -EAGAIN) {
                snd_pcm_wait(fPcm, static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, 100)));
            } else if (n < 0) {
                if (snd_pcm_recover(fPcm, static_cast<int>(n), 1) < 0)
                    return false;
            } else {
                done += static_cast<std::size_t>(n);
            }
        }
        // A tone shorter than the device's buffer does not start by itself.
        if (snd_pcm_state(fPcm) == SND_PCM_STATE_PREPARED && snd_pcm_start(fPcm) < 0)
            return false;
        return true;
    }

    /// Waits until all but the trailing silence has sounded (never past the
    /// deadline); the caller then drops the silence.
    void waitUntilPlayed(unsigned trailingFrames, const QDeadlineTimer &deadline)
    {
        snd_pcm_sframes_t pending = 0;
        if (snd_pcm_delay(fPcm, &pending) < 0 || pending <= static_cast<snd_pcm_sframes_t>(trailingFrames))
            return;
        const qint64 ms = (pending - trailingFrames) * 1000 / AlsaToneOutput::SampleRate;
        QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(ms, 0, deadline.remainingTime())));
    }

private:
    snd_pcm_t *fPcm = nullptr;
};

void playOn(const std::string &device, std::vector<std::int16_t> frames, int ms)
{
    const QDeadlineTimer deadline(ms + kSlackMs);
    frames.resize(frames.size() + kPadFrames, 0);
    Playback playback(device);
    if (!playback.configure(frames.size()))
        return;
    if (playback.write(frames, deadline))
        playback.waitUntilPlayed(kPadFrames, deadline);
}

} // namespace

AlsaToneOutput::AlsaToneOutput(std::string device) : fDevice(std::move(device)) {}

std::vector<std::int16_t> AlsaToneOutput::samples(int hz, int ms)
{
    const std::size_t count = static_cast<std::size_t>(ms) * SampleRate / 1000;
    const std::size_t fade = std::min<std::size_t>(count / 2, SampleRate / 200);
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        double envelope = 1.0;
        if (fade > 0 && i < fade)
            envelope = double(i) / double(fade);
        else if (fade > 0 && count - i <= fade)
            envelope = double(count - i - 1) / double(fade);
        const double phase = 2.0 * std::numbers::pi * hz * double(i) / SampleRate;
        out[i] = static_cast<std::int16_t>(std::lround(kAmplitude * envelope * std::sin(phase)));
    }
    return out;
}

void AlsaToneOutput::play(int hz, int ms)
{
    silenceAlsaErrors();
    if (ms <= 0)
        return;
    ms = std::min(ms, kMaxMs);
    QElapsedTimer clock;
    clock.start();
    if (hz >= kMinHz && hz <= kMaxHz)
        playOn(fDevice, samples(hz, ms), ms);
    // Whatever the device did, the beep takes its length, as the script's timing expects.
    const qint64 rest = ms - clock.elapsed();
    if (rest > 0)
        QThread::msleep(static_cast<unsigned long>(rest));
}

} // namespace korvalo
