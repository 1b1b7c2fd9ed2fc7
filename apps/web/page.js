'use strict';
// The page around the game (engine/web calls it as `pavreloPage`): the canvas in the design's 3:4 shape at
// the screen's pixel density, input (mouse = one finger, touches, Escape or Backspace = back, a hidden
// page = background), sound through Web Audio, the stored settings kept in IndexedDB, downloads for the
// host, and the address's test parameters: ?seed=N, ?script=NAME (an input script of this folder),
// ?clock=fixed (each frame 1/60 s of game time), ?trace=console (trace lines on the console) and
// ?measure=frames (each frame's time kept in pavreloPage.state.frames, for the benchmark). What the
// pictures cost is in pavreloPage.state.pictures: how many room selection named to decode ahead, were
// decoded ahead (one a frame), taken by the renderer or asked for before their turn, and uploaded in all.
(() => {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const kDesignRatio = 3 / 4;
  const kScriptWindow = [768, 1024];  // a script's coordinates are pixels of the desktop's default window
  const scriptName = params.get('script');
  // A script plays against a fixed surface, whatever the window's size.
  const fixedSurface = scriptName !== null;

  // What tests and bug reports can read back: when the first frame showed, how a script ended.
  const state = {
    firstFrameAt: null, scriptDone: null, ended: false, frames: [], storing: false,
    pictures: { named: 0, decoded: 0, taken: 0, missed: 0, uploads: 0 },
  };
  const measuring = params.get('measure') === 'frames';
  let started = false;
  let surface = [0, 0];

  function layout() {
    const width = Math.min(window.innerWidth, window.innerHeight * kDesignRatio);
    const height = width / kDesignRatio;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    if (fixedSurface) {
      surface = kScriptWindow;
      return;
    }
    const density = window.devicePixelRatio || 1;
    const pixels = [Math.max(1, Math.round(width * density)), Math.max(1, Math.round(height * density))];
    if (pixels[0] === surface[0] && pixels[1] === surface[1]) return;
    surface = pixels;
    if (started) Module._pavrelo_web_surface(pixels[0], pixels[1]);
  }
  layout();
  window.addEventListener('resize', layout);

  // --- sound ---
  const audio = {
    ctx: null,
    buffers: new Map(),  // path -> promise of an AudioBuffer (null when it cannot be decoded)
    effects: new Map(),  // id -> { source, stopped }
    music: null,
    paused: false,
    context() {
      if (this.ctx) return this.ctx;
      const AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) return null;
      const ctx = new AudioContextClass();
      this.master = ctx.createGain();
      this.analyser = ctx.createAnalyser();
      this.analyser.fftSize = 2048;
      this.master.connect(this.analyser);
      this.analyser.connect(ctx.destination);
      this.musicGain = ctx.createGain();
      this.effectsGain = ctx.createGain();
      this.musicGain.connect(this.master);
      this.effectsGain.connect(this.master);
      this.ctx = ctx;
      return ctx;
    },
    // Browsers start sound at the end of a tap (not at its start): called on every tap's end and key.
    unlock() {
      const ctx = this.context();
      if (ctx && ctx.state === 'suspended' && !this.paused) ctx.resume().catch(() => {});
    },
    running() { return this.ctx !== null && this.ctx.state === 'running'; },
    buffer(path) {
      let promise = this.buffers.get(path);
      if (promise) return promise;
      let bytes;
      try {
        bytes = FS.readFile(path);
      } catch (error) {
        console.warn(`[Audio] cannot read ${path} (${error}); it stays silent`);
        promise = Promise.resolve(null);
      }
      if (bytes) {
        const data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        promise = this.context().decodeAudioData(data).catch((error) => {
          console.warn(`[Audio] cannot decode ${path} (${error}); it stays silent`);
          return null;
        });
      }
      this.buffers.set(path, promise);
      return promise;
    },
    start(path, loop, gain, entry, onEnd) {
      this.buffer(path).then((buffer) => {
        if (!buffer || entry.stopped) return onEnd();
        const source = this.ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = loop;
        source.connect(gain);
        source.onended = onEnd;
        entry.source = source;
        source.start();
      });
    },
    playEffect(id, path, loop) {
      if (!this.context()) return;
      // A short effect asked for before the first tap would only sound late, with all the others at once.
      if (!loop && !this.running()) return;
      const entry = { source: null, stopped: false };
      this.effects.set(id, entry);
      this.start(path, loop, this.effectsGain, entry, () => {
        if (this.effects.get(id) === entry) this.effects.delete(id);
      });
    },
    stopEffect(id) {
      const entry = this.effects.get(id);
      if (!entry) return;
      entry.stopped = true;
      if (entry.source) entry.source.stop();
      this.effects.delete(id);
    },
    stopAllEffects() {
      for (const id of [...this.effects.keys()]) this.stopEffect(id);
    },
    playMusic(path, loop) {
      if (!this.context()) return;
      this.stopMusic();
      const entry = { source: null, stopped: false };
      this.music = entry;
      this.start(path, loop, this.musicGain, entry, () => {
        if (this.music === entry) this.music = null;
      });
    },
    stopMusic() {
      if (!this.music) return;
      this.music.stopped = true;
      if (this.music.source) this.music.source.stop();
      this.music = null;
    },
    setMusicVolume(v) { if (this.context()) this.musicGain.gain.value = v; },
    setEffectsVolume(v) { if (this.context()) this.effectsGain.gain.value = v; },
    setPaused(paused) {
      this.paused = paused;
      if (!this.ctx) return;
      if (paused) this.ctx.suspend().catch(() => {});
      else this.ctx.resume().catch(() => {});
    },
    // Root mean square of what the page plays now (0 = silence).
    level() {
      if (!this.analyser) return 0;
      const samples = new Float32Array(this.analyser.fftSize);
      this.analyser.getFloatTimeDomainData(samples);
      let sum = 0;
      for (const s of samples) sum += s * s;
      return Math.sqrt(sum / samples.length);
    },
  };

  // --- stored settings: the game's writable folder, kept in IndexedDB between visits ---
  let persisting = false, persistAgain = false;
  function persistStorage() {
    if (persisting) {
      persistAgain = true;
      return;
    }
    persisting = true;
    state.storing = true;
    FS.syncfs(false, (error) => {
      persisting = false;
      state.storing = persistAgain;
      if (error) console.warn(`[Web] the settings could not be kept in the browser's storage (${error})`);
      if (persistAgain) {
        persistAgain = false;
        persistStorage();
      }
    });
  }

  // --- input ---
  const fingers = new Map();  // pointer id -> finger id (the lowest free one)
  function fingerFor(pointerId) {
    const taken = new Set(fingers.values());
    let id = 0;
    while (taken.has(id)) id++;
    fingers.set(pointerId, id);
    return id;
  }
  function send(phase, finger, event) {
    if (!started) return;
    const box = canvas.getBoundingClientRect();
    const x = (event.clientX - box.left) * canvas.width / box.width;
    const y = (event.clientY - box.top) * canvas.height / box.height;
    Module._pavrelo_web_touch(phase, finger, x, y);
  }
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    event.preventDefault();
    canvas.focus();
    try { canvas.setPointerCapture(event.pointerId); } catch (error) { /* the pointer is already gone */ }
    send(0, fingerFor(event.pointerId), event);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (fingers.has(event.pointerId)) send(1, fingers.get(event.pointerId), event);
  });
  for (const [type, phase] of [['pointerup', 2], ['pointercancel', 3]]) {
    canvas.addEventListener(type, (event) => {
      if (!fingers.has(event.pointerId)) return;
      send(phase, fingers.get(event.pointerId), event);
      fingers.delete(event.pointerId);
    });
  }
  for (const type of ['pointerup', 'touchend', 'click', 'keyup']) {
    document.addEventListener(type, () => audio.unlock(), true);
  }
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' && event.key !== 'Backspace') return;
    event.preventDefault();
    if (started && !event.repeat) Module._pavrelo_web_back();
  });
  document.addEventListener('visibilitychange', () => {
    if (started) Module._pavrelo_web_visibility(document.hidden ? 1 : 0);
  });

  // --- what the game calls (engine/web/page.cpp) ---
  const consoleOf = [console.debug, console.log, console.warn, console.error];
  globalThis.pavreloPage = {
    state,
    audio,
    console(level, text) { (consoleOf[level] || console.log).call(console, text); },
    persistStorage,
    download(path, name) {
      const bytes = FS.readFile(path);
      const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    },
    firstFrameShown() {
      state.firstFrameAt = performance.now();
      status.hidden = true;
    },
    gameEnded() {
      state.ended = true;
      status.textContent = 'The game has ended. Reload the page to play again.';
      status.hidden = false;
    },
    scriptFinished(failed) { state.scriptDone = { failed }; },
    picturesCounted(counts) { state.pictures = counts; },
    // Each frame: its time, its scene, when it ended, and the pictures so far (as state.pictures).
    frameMeasured(ms, scene) {
      if (measuring && state.frames.length < 100000) {
        const p = state.pictures;
        state.frames.push([ms, scene ? UTF8ToString(scene) : '', performance.now(), p.named, p.decoded, p.taken,
          p.uploads]);
      }
    },
  };

  function fail(message) {
    status.textContent = message;
    status.hidden = false;
    console.error(`[Web] ${message}`);
  }

  const args = ['--surface', `${surface[0]}x${surface[1]}`];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.get('clock') === 'fixed') args.push('--clock', 'fixed');
  if (params.get('trace') === 'console') args.push('--trace', 'console');
  // Only a plain file name of this folder: the address cannot reach anything else.
  const scriptOk = scriptName === null || /^[A-Za-z0-9_][A-Za-z0-9_.-]*$/.test(scriptName);
  if (scriptName !== null && scriptOk) args.push('--script', `/scripts/${scriptName}`);

  globalThis.Module = {
    canvas,
    arguments: args,
    preRun: [() => {
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('pavrelo-storage');
      FS.syncfs(true, (error) => {
        if (error) console.warn(`[Web] the stored settings could not be read (${error}); the game starts without them`);
        removeRunDependency('pavrelo-storage');
      });
      if (scriptName === null) return;
      if (!scriptOk) {
        fail(`script '${scriptName}' is not a file name of this folder`);
        return;
      }
      addRunDependency('pavrelo-script');
      fetch(scriptName).then((response) => {
        if (!response.ok) throw new Error(`HTTP ${response.status}`);
        return response.arrayBuffer();
      }).then((data) => {
        FS.mkdir('/scripts');
        FS.writeFile(`/scripts/${scriptName}`, new Uint8Array(data));
      }).catch((error) => {
        fail(`the script ${scriptName} could not be loaded (${error.message})`);
      }).finally(() => removeRunDependency('pavrelo-script'));
    }],
    onRuntimeInitialized() { started = true; },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail(`The game stopped (${what}). Reload the page to play again.`),
  };
})();
