/*
 * Plays the mixer's sound through a Web Audio script processor that pulls blocks from C++. Open
 * installs gesture listeners on the page; the first gesture creates the context, whose processor
 * calls milliner_web_audio_mix, which reaches the open output through g_open. Pump polls the
 * page's state each frame and sets isPlaying_, which decides whether the page's pulls or the
 * headless fallback advance the mixer, so the two never mix the same stretch of time.
 */
#include "platform/web/WebAudioOutput.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace {

platform::WebAudioOutput* g_open = nullptr;  // the output the page's processor pulls from

}  // namespace

// Called by the page's script processor, on the page's thread.
extern "C" EMSCRIPTEN_KEEPALIVE float* milliner_web_audio_mix(int frames) {
  // Null tells the page to fill its block with silence.
  if (g_open == nullptr || frames <= 0) return nullptr;
  return g_open->MixForPage(static_cast<std::size_t>(frames));
}

// The page's side. State: 0 waiting for a gesture or suspended, 1 running, -1 cannot play.
// clang-format off
EM_JS(void, JsAudioOpen, (int sampleRate, int blockFrames), {
  if (Module.millinerAudio) return;
  // `meter`: what the processor pulled, for a page or test that checks there is sound: blocks
  // and frames pulled, the peak sample and the sum of squared samples over both channels.
  const audio = { state: 0, context: null, node: null, gestures: ["touchend", "pointerup", "mousedown", "keydown", "click"],
                  meter: { blocks: 0, frames: 0, peak: 0, squares: 0 } };
  Module.millinerAudio = audio;
  const Context = window.AudioContext || window.webkitAudioContext;
  if (typeof Context !== "function") { audio.state = -1; return; }
  audio.start = () => {
    try {
      // The context and node are built once; later gestures skip this and merely resume.
      if (!audio.context) {
        try {
          audio.context = new Context({ sampleRate: sampleRate, latencyHint: "interactive" });
        } catch (e) {
          audio.context = null;
        }
        // The mixer's samples are made for the requested rate, so a context running at another
        // would play them at the wrong pitch and speed.
        if (!audio.context || audio.context.sampleRate !== sampleRate ||
            typeof audio.context.createScriptProcessor !== "function") {
          if (audio.context) audio.context.close();
          audio.context = null;
          audio.state = -1;
          // Removes the gesture listeners, so a failed start is not tried again on every touch.
          audio.stop();
          return;
        }
        // No input channels and two output channels.
        const node = audio.context.createScriptProcessor(blockFrames, 0, 2);
        node.onaudioprocess = (event) => {
          const out = event.outputBuffer;
          const left = out.getChannelData(0), right = out.getChannelData(1);
          const at = Module._milliner_web_audio_mix(out.length);
          const meter = audio.meter;
          meter.blocks += 1;
          meter.frames += out.length;
          if (!at) { left.fill(0); right.fill(0); return; }
          const mixed = HEAPF32.subarray(at >> 2, (at >> 2) + out.length * 2);
          let peak = meter.peak, squares = 0;
          for (let i = 0; i < out.length; ++i) {
            // The mix is interleaved, left then right, while Web Audio wants a separate array for
            // each channel.
            const l = mixed[2 * i], r = mixed[2 * i + 1];
            left[i] = l;
            right[i] = r;
            // A frame of 0.5 and -0.5 adds 0.5 to the squares and lifts the peak to at least 0.5.
            squares += l * l + r * r;
            peak = Math.max(peak, Math.abs(l), Math.abs(r));
          }
          meter.peak = peak;
          meter.squares += squares;
        };
        node.connect(audio.context.destination);
        audio.node = node;
        // Keeps the state right when the browser suspends or resumes the context by itself.
        audio.context.onstatechange = audio.sync;
      }
      audio.sync();
      // Every gesture resumes a context the browser suspended.
      if (audio.context.state !== "running") audio.context.resume().then(audio.sync, () => {});
    } catch (e) {
      audio.state = -1;
      audio.stop();
    }
  };
  audio.sync = () => {
    if (audio.state !== -1 && audio.context) audio.state = audio.context.state === "running" ? 1 : 0;
  };
  audio.stop = () => {
    for (const name of audio.gestures) window.removeEventListener(name, audio.start, true);
  };
  for (const name of audio.gestures) window.addEventListener(name, audio.start, true);
});
EM_JS(int, JsAudioState, (), {
  const audio = Module.millinerAudio;
  return audio ? audio.state : -1;
});
// Clearing the module's object lets a later JsAudioOpen start afresh, as that returns at once
// while one exists. The callback is removed before the context closes, so no further pull reaches
// C++.
EM_JS(void, JsAudioClose, (), {
  const audio = Module.millinerAudio;
  if (!audio) return;
  Module.millinerAudio = null;
  if (audio.stop) audio.stop();
  if (audio.node) { audio.node.onaudioprocess = null; audio.node.disconnect(); }
  if (audio.context) audio.context.close().catch(() => {});
});
// clang-format on

namespace platform {

WebAudioOutput::~WebAudioOutput() {
  Close();
}

void WebAudioOutput::Open(engine::audio::AudioMixer& mixer) {
  // Reopening first drops the previous page side and fallback, so a new mixer never runs beside an
  // old one.
  Close();
  mixer_ = &mixer;
  block_.assign(BLOCK_FRAMES * engine::audio::AudioMixer::CHANNELS, 0.0f);
  fallback_.Open(mixer);
  // Set before the page side opens, so the first pull finds its output.
  g_open = this;
  JsAudioOpen(sampleRate(), static_cast<int>(BLOCK_FRAMES));
  engine::Log::Info("sound: Web Audio starts on the first touch");
}

void WebAudioOutput::Close() {
  // Makes a repeated close harmless, such as an explicit one followed by the destructor's.
  if (mixer_ == nullptr) return;
  JsAudioClose();
  g_open = nullptr;
  mixer_ = nullptr;
  isPlaying_ = false;
  fallback_.Close();
}

float* WebAudioOutput::MixForPage(std::size_t frames) {
  // isPlaying_ changes in Pump, so blocks pulled between the context starting and the next Pump
  // are silent.
  if (mixer_ == nullptr || !isPlaying_) return nullptr;
  // The buffer grows if the page asks for a larger block and is never shrunk here. The returned
  // address holds until the next resize or Open, so the page copies the samples out at once.
  if (block_.size() < frames * engine::audio::AudioMixer::CHANNELS)
    block_.resize(frames * engine::audio::AudioMixer::CHANNELS);
  mixer_->Mix(block_.data(), frames);
  return block_.data();
}

void WebAudioOutput::Pump(double seconds) {
  if (mixer_ == nullptr) return;
  // Asked every frame: the context runs, waits for a gesture, or was suspended by the browser.
  const int state = JsAudioState();
  const bool isPlaying = state == 1;
  if (isPlaying != isPlaying_) {
    isPlaying_ = isPlaying;
    engine::Log::Info(isPlaying ? "sound: playing through Web Audio" : "sound: Web Audio is suspended");
  }
  // Said once per object, as reopening does not reset the flag.
  if (state == -1 && !hasSaidSilent_) {
    hasSaidSilent_ = true;
    engine::Log::Info("sound: Web Audio cannot start in this browser, the game plays silent");
  }
  // While the page is not pulling, the fallback takes the elapsed time instead.
  if (!isPlaying_) fallback_.Pump(seconds);
}

}  // namespace platform
