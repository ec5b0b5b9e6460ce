#include "platform/AlsaToneOutput.h"

#include "platform/AlsaSupport.h"

#include <QThread>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvalo {

namespace {

constexpr int kMinHz = 37;     // the range a PC beep can take
constexpr int kMaxHz = 10000;  // well below half the sample rate
constexpr int kMaxMs = 10000;  // a script beep is short; never hang for minutes
constexpr double kAmplitude = 0.3 * 32767;

void silence(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

bool playSamples(const std::vector<std::int16_t> &samples)
{
    snd_pcm_t *pcm = nullptr;
    // Opened without blocking, so that a device another program holds is
    // silence rather than a hang; the writes then block as a beep should.
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return false;
    if (snd_pcm_nonblock(pcm, 0) < 0) {
        snd_pcm_close(pcm);
        return false;
    }
    bool ok = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                 AlsaToneOutput::SampleRate, 1, 100000)
              == 0;
    std::size_t done = 0;
    while (ok && done < samples.size()) {
        const snd_pcm_sframes_t n = snd_pcm_writei(pcm, samples.data() + done, samples.size() - done);
        if (n < 0)
            ok = snd_pcm_recover(pcm, static_cast<int>(n), 1) == 0;
        else
            done += static_cast<std::size_t>(n);
    }
    if (ok)
        snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
    return ok;
}

} // namespace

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
    if (hz < kMinHz || hz > kMaxHz || !playSamples(samples(hz, ms)))
        silence(ms);
}

} // namespace korvalo
