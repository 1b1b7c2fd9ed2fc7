'use strict';
// The browser version in headless Chromium, against the headless desktop player:
//   node web_test.js SITE_DIR REFERENCE_DIR CASE
// REFERENCE_DIR holds the headless player's trace.jsonl and screenshots of scripts/tour.script (seed 5).
// Every case also fails on a page error, a failed request or a console error.
const fs = require('fs');
const path = require('path');
const { start, openPage, waitFirstFrame, readPng, comparePictureData, cardFrames } = require('./browser.js');

const [site, reference, caseName] = process.argv.slice(2);
const kTolerance = 24;       // per channel: edges of scaled pictures are sampled apart (linear / nearest)
const kMaxDiffering = 0.03;  // share of pixels beyond the tolerance
const kMaxMean = 2.0;        // mean difference of a channel over the picture
// Log lines of a platform (window, page, sound device, renderer) differ between the two; the game's do not.
const kPlatformTags = new Set(['Web', 'Player', 'Audio', 'SDL', 'GLES', 'Media', 'WebHost', 'ALSA']);

function check(condition, message) {
  if (!condition) throw new Error(message);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function gameEvents(lines) {
  return lines.map((line) => JSON.parse(line)).filter((e) => !(e.ev === 'log' && kPlatformTags.has(e.tag)));
}

async function scriptRun(browser, base, query) {
  const { page, record } = await openPage(browser);
  await page.goto(`${base}?${query}`);
  await page.waitForFunction(() => globalThis.pavreloPage && pavreloPage.state.scriptDone !== null, { timeout: 240000 });
  const done = await page.evaluate(() => pavreloPage.state.scriptDone);
  check(!done.failed, `the script failed on the page:\n${record.console.join('\n')}`);
  return { page, record };
}

// The canvas's place on the page and its pixels.
async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const c = document.getElementById('canvas');
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height] };
  });
}

// Real taps at points of the 768 x 1024 script window, and the scenes the trace has shown so far.
function touchPlay(page, record, box) {
  const at = (x, y) => [box.left + x * box.width / 768, box.top + y * box.height / 1024];
  const scenes = () => record.trace.map((l) => JSON.parse(l)).filter((e) => e.ev === 'scene').map((e) => e.name);
  const play = {
    scenes,
    async waitScene(name, seconds) {
      for (let t = 0; t < seconds * 10 && !scenes().includes(name); t++) await sleep(100);
      check(scenes().includes(name), `${name} never came (scenes: ${scenes().join(', ')})`);
    },
    tap: async (x, y) => page.touchscreen.tap(...at(x, y)),
    // On a busy machine the page's frames may lag real time: a button still sliding in is tapped again.
    async tapUntil(x, y, done, seconds) {
      for (let t = 0; t < seconds * 10 && !done(); t++) {
        if (t % 15 === 0) await play.tap(x, y);
        await sleep(100);
      }
    },
    isRoom: () => scenes().some((s) => /^(Hospital|Dentist|Stomuch)_View$/.test(s)),
  };
  return play;
}

const cases = {
  // The tour with the fixed clock: the same events with the same values as the headless player, and
  // screenshots of the same frames that agree within the tolerance.
  async tour({ browser, base }) {
    const { page, record } = await scriptRun(browser, base, 'seed=5&clock=fixed&trace=console&script=tour.script');
    const expected = gameEvents(fs.readFileSync(path.join(reference, 'trace.jsonl'), 'utf8').trim().split('\n'));
    const got = gameEvents(record.trace);
    for (let i = 0; i < Math.max(expected.length, got.length); i++) {
      const e = JSON.stringify(expected[i]), g = JSON.stringify(got[i]);
      check(e === g, `trace event ${i} differs:\n  headless player: ${e}\n  browser:         ${g}`);
    }
    const shots = expected.filter((e) => e.ev === 'screenshot').map((e) => e.file);
    check(shots.length >= 6, `the tour takes ${shots.length} screenshots`);
    for (const name of shots) {
      const data = await page.evaluate((file) => {
        const bytes = FS.readFile(`/screenshots/${file}`);
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return btoa(text);
      }, name);
      const browserPicture = readPng(Buffer.from(data, 'base64'));
      fs.writeFileSync(path.join(reference, `browser-${name}`), Buffer.from(data, 'base64'));
      const desktop = readPng(fs.readFileSync(path.join(reference, name)));
      const d = comparePictureData(browserPicture, desktop, kTolerance);
      check(d.sameSize, `${name}: ${browserPicture.width}x${browserPicture.height} against ${desktop.width}x${desktop.height}`);
      check(d.share <= kMaxDiffering && d.mean <= kMaxMean,
        `${name}: ${(d.share * 100).toFixed(2)}% of the pixels differ by more than ${kTolerance}, mean difference ` +
        `${d.mean.toFixed(2)} (the browser's picture is browser-${name} in ${reference})`);
    }
    return record;
  },

  // Real touches in real time, on a window of another shape at twice the pixel density: splash, home, a
  // patient, her story picture, a room. The sound starts at the first tap's end and is heard.
  async touches({ browser, base }) {
    const { page, record } = await openPage(browser, { width: 900, height: 800, deviceScaleFactor: 2, hasTouch: true });
    await page.goto(`${base}?trace=console`);
    await waitFirstFrame(page);
    const box = await canvasBox(page);
    check(Math.abs(box.width / box.height - 0.75) < 0.01 && Math.abs(box.height - 800) < 1,
      `the canvas is ${box.width}x${box.height}, not 3:4 and as high as the window`);
    check(box.pixels[0] === Math.round(box.width * 2) && box.pixels[1] === Math.round(box.height * 2),
      `the canvas has ${box.pixels} pixels for ${box.width}x${box.height} at density 2`);
    const { scenes, waitScene, tap, tapUntil, isRoom } = touchPlay(page, record, box);

    check(await page.evaluate(() => pavreloPage.audio.level()) === 0, 'sound before any tap');
    await sleep(600);
    await tap(398, 788);
    await waitScene('HelloWorld', 5);
    let level = 0;
    for (let t = 0; t < 50 && level <= 1e-4; t++) {
      await sleep(100);
      level = await page.evaluate(() => pavreloPage.audio.level());
    }
    check(level > 1e-4, `the page's sound stays silent after a tap (level ${level})`);
    await sleep(1200);
    await tapUntil(378, 509, () => scenes().includes('Character_Selection'), 10);
    await waitScene('Character_Selection', 1);
    await sleep(3200);
    await tapUntil(200, 724, () => scenes().includes('Story_View'), 15);
    await waitScene('Story_View', 1);
    await sleep(4500);
    await tapUntil(384, 474, isRoom, 15);
    check(isRoom(), `no room came (scenes: ${scenes().join(', ')})`);
    // A hidden page is the game in the background (the game turns its sound down), shown again the
    // foreground; the page's own sound pauses meanwhile.
    const volumes = () => record.trace.map((l) => JSON.parse(l)).filter((e) => e.ev === 'music_volume').map((e) => e.v);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const heard = volumes().length;
    await setHidden(true);
    await sleep(300);
    check(volumes().slice(heard).join() === '0', `hidden, the music volumes were ${volumes().slice(heard)}`);
    check(await page.evaluate(() => pavreloPage.audio.ctx.state) === 'suspended', 'the sound goes on in a hidden page');
    await setHidden(false);
    await sleep(300);
    check(volumes().slice(heard).join() === '0,10', `shown again, the music volumes were ${volumes().slice(heard)}`);
    // A new window size is a new surface, in 3:4 at the pixel density.
    await page.setViewport({ width: 500, height: 900, deviceScaleFactor: 2, hasTouch: true });
    await sleep(300);
    const resized = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.getBoundingClientRect().width, c.getBoundingClientRect().height, c.width, c.height];
    });
    check(Math.abs(resized[0] - 500) < 0.5 && Math.abs(resized[1] - 500 / 0.75) < 0.5 && resized[2] === 1000 &&
      resized[3] === Math.round(1000 / 0.75), `after the resize the canvas is ${resized}`);
    // Escape is the back key: it leaves the room.
    const before = scenes().length;
    await page.keyboard.press('Escape');
    for (let t = 0; t < 50 && scenes().length === before; t++) await sleep(100);
    check(scenes().length > before, 'Escape did not leave the room');
    return record;
  },

  // Room selection names the pictures of the room it drew; the browser, without threads, decodes them a
  // slice of rows a frame while the card animates (in real time at density 2: the 2x pictures) and uploads
  // each decoded one at the end of a frame, so that no frame is held up long, and the room opens with them
  // uploaded instead of decoding and uploading them in its first frame.
  async prefetch({ browser, base }) {
    const { page, record } = await openPage(browser, { width: 768, height: 1024, deviceScaleFactor: 2, hasTouch: true });
    await page.goto(`${base}?trace=console&measure=frames`);
    await waitFirstFrame(page);
    const play = touchPlay(page, record, await canvasBox(page));
    const pictures = () => page.evaluate(() => pavreloPage.state.pictures);
    await sleep(600);
    await play.tapUntil(398, 788, () => play.scenes().includes('HelloWorld'), 10);
    await sleep(1200);
    await play.tapUntil(378, 509, () => play.scenes().includes('Character_Selection'), 10);
    await sleep(3200);
    await play.tapUntil(200, 724, () => play.scenes().includes('Story_View'), 15);
    await play.waitScene('Story_View', 1);
    let ahead = await pictures();
    const done = (p) => p.named > 0 && p.decoded === p.named && p.taken === p.decoded;
    for (let t = 0; t < 300 && !done(ahead); t++) {
      await sleep(100);
      ahead = await pictures();
    }
    check(ahead.named > 0, `room selection named no picture to decode ahead: ${JSON.stringify(ahead)}`);
    check(done(ahead) && ahead.missed === 0,
      `the pictures named were not all decoded and uploaded ahead on the card: ${JSON.stringify(ahead)}`);
    await play.tapUntil(384, 474, play.isRoom, 15);
    check(play.isRoom(), `no room came (scenes: ${play.scenes().join(', ')})`);
    await sleep(1500);
    const after = await pictures();
    check(after.missed === 0, `the room decoded a picture named ahead itself: ${JSON.stringify(after)}`);

    // Frames: [ms, scene, end, named, decoded, taken, uploads]. The room's first frame finds the pictures
    // named ahead uploaded: it uploads only what was not named (particle textures); on the card, a frame
    // that began with pictures still to decode or upload is a frame of work ahead.
    const frames = await page.evaluate(() => pavreloPage.state.frames);
    const { entry, working, card } = cardFrames(frames);
    check(entry > 0, 'no frame of the room was measured');
    const uploaded = frames[entry][6] - frames[entry - 1][6], taken = frames[entry][5] - frames[entry - 1][5];
    check(taken === 0 && uploaded <= 4,
      `the room's first frame uploaded ${uploaded} pictures, ${taken} of them decoded ahead and left to it`);
    const longest = (list) => Math.max(0, ...list);
    const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)] || 0;
    console.log(`${frames[entry][1]}: ${ahead.named} pictures named, decoded and uploaded ahead in ${working.length} ` +
      `frames (median ${median(working).toFixed(1)} ms, longest ${longest(working).toFixed(1)} ms; the card's other ` +
      `frames median ${median(card).toFixed(1)} ms, longest ${longest(card).toFixed(1)} ms); the room's first frame ` +
      `${frames[entry][0].toFixed(1)} ms (the next ${(frames[entry + 1] || [0])[0].toFixed(1)} ms), ${uploaded} uploads`);
    // The work is spread over the card's frames: decoding is a slice of pixels a frame and uploading a
    // budget a frame. How long those frames take is a figure (bench/web/web_bench.js prints it against the
    // card's other frames), not checked here, where other tests share the machine.
    check(working.length > 1, `the work ahead was done in ${working.length} frames, not spread over the card's frames`);
    return record;
  },

  // The share button saves the home screen and offers it as a download.
  async share({ browser, base }) {
    const { page, record } = await openPage(browser, { width: 768, height: 1024, deviceScaleFactor: 1, hasTouch: true });
    const downloads = fs.mkdtempSync(path.join(require('os').tmpdir(), 'pavrelo-downloads-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.goto(`${base}?trace=console`);
    await waitFirstFrame(page);
    const events = (ev) => record.trace.map((l) => JSON.parse(l)).filter((e) => e.ev === ev);
    const calls = () => events('host').filter((e) => e.op === 'SaveImageAndroidJNI');
    // Each tap is made again until it shows, should the page's frames lag real time.
    const tapUntil = async (x, y, done, seconds) => {
      for (let t = 0; t < seconds * 10 && !done(); t++) {
        if (t % 15 === 0) await page.touchscreen.tap(x, y);
        await sleep(100);
      }
      check(done(), `the tap at ${x},${y} showed nothing; console:\n${record.console.join('\n')}`);
    };
    await sleep(800);
    await tapUntil(398, 788, () => events('scene').some((e) => e.name === 'HelloWorld'), 10);  // splash
    await sleep(1500);
    const clicks = events('effect').length;
    await tapUntil(90, 69, () => events('effect').length > clicks, 10);  // settings: sound and share unfold
    await sleep(1500);
    await tapUntil(320, 69, () => calls().length > 0, 10);  // share
    const file = path.join(downloads, 'Image_Save.png');
    for (let t = 0; t < 100 && !fs.existsSync(file); t++) await sleep(100);
    check(fs.existsSync(file), `no download came (${fs.readdirSync(downloads)}); console:\n${record.console.join('\n')}`);
    const picture = readPng(fs.readFileSync(file));
    check(picture.width === 768 && picture.height === 1024, `the shared picture is ${picture.width}x${picture.height}`);
    check(calls().every((c) => c.arg === 'Image_Save.png'), `share host calls: ${JSON.stringify(calls())}`);
    fs.rmSync(downloads, { recursive: true, force: true });
    return record;
  },

  // Two fingers down at once are two touches to the game: on the unfolded settings panel a finger held on
  // the sound switch turns the sound off (with its click), and a second finger landing on the settings item meanwhile fires
  // that item too (its click, the panel folding in); neither finger reaches the home scene behind.
  async fingers({ browser, base }) {
    const { page, record } = await openPage(browser, { width: 768, height: 1024, deviceScaleFactor: 1, hasTouch: true });
    const cdp = await page.createCDPSession();
    await page.goto(`${base}?trace=console`);
    await waitFirstFrame(page);
    const events = () => record.trace.map((l) => JSON.parse(l));
    const of = (ev, from) => events().slice(from).filter((e) => e.ev === ev);
    const tapUntil = async (x, y, done, seconds) => {
      for (let t = 0; t < seconds * 10 && !done(); t++) {
        if (t % 15 === 0) await page.touchscreen.tap(x, y);
        await sleep(100);
      }
      check(done(), `the tap at ${x},${y} showed nothing; console:\n${record.console.join('\n')}`);
    };
    const waitFor = async (done, seconds) => {
      for (let t = 0; t < seconds * 10 && !done(); t++) await sleep(100);
      return done();
    };
    await sleep(800);
    await tapUntil(398, 788, () => of('scene', 0).some((e) => e.name === 'HelloWorld'), 10);  // splash
    await sleep(1500);
    const opened = events().length;
    await tapUntil(90, 69, () => of('effect', opened).length > 0, 10);  // settings: sound and share unfold
    await sleep(2000);

    const sound = { x: 175, y: 69, id: 1 }, settings = { x: 90, y: 69, id: 2 };
    const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    const first = events().length;
    await touch('touchStart', [sound]);
    const muted = () => of('music_volume', first).some((e) => e.v === 0);
    check(await waitFor(muted, 5), `the finger on the sound switch did not turn the sound off: ` +
      `${JSON.stringify(events().slice(first))}`);
    const second = events().length;
    await touch('touchStart', [sound, settings]);  // the second finger lands while the first stays down
    const clicked = () => of('effect', second).length > 0;
    check(await waitFor(clicked, 5), `the second finger on the settings item fired nothing: ` +
      `${JSON.stringify(events().slice(second))}`);
    await touch('touchEnd', [sound]);  // the second finger lifts
    await touch('touchEnd', []);       // then the first
    await sleep(1500);
    const after = events().slice(first);
    check(after.filter((e) => e.ev === 'music_volume').map((e) => e.v).join() === '0',
      `the sound switch fired other than once: ${JSON.stringify(after)}`);
    check(after.filter((e) => e.ev === 'effect').length === 2, `the two items did not click once each: ${JSON.stringify(after)}`);
    const reached = after.filter((e) => e.ev === 'log' && e.tag === 'HelloWorld' && e.msg.startsWith('X:'));
    check(reached.length === 0, `a finger on the panel reached the home scene: ${JSON.stringify(reached)}`);
    // The panel folded in: the settings item unfolds it again, and the sound switch, now unfolded again,
    // turns the sound back on.
    const again = events().length;
    await tapUntil(90, 69, () => of('effect', again).length > 0, 10);
    await sleep(2000);
    await tapUntil(175, 69, () => of('music_volume', again).some((e) => e.v > 0), 10);
    return record;
  },

  // A value the host stores survives a reload (the store lives in IndexedDB); a store that cannot be read
  // is set aside and the game starts anyway.
  async storage({ browser, base }) {
    const { page, record } = await scriptRun(browser, base, 'script=store.script');
    const stored = () => page.waitForFunction(() => !pavreloPage.state.storing, { timeout: 30000 });
    await stored();  // the write to IndexedDB has finished
    await page.goto(base);
    await waitFirstFrame(page);
    const kept = await page.evaluate(() => new TextDecoder().decode(FS.readFile('/data/UserDefaults.store')));
    check(kept.includes('Web_Test_Value'), `the stored value is gone after the reload:\n${kept}`);

    await page.evaluate(() => {
      FS.writeFile('/data/UserDefaults.store', 'not a store\n');
      pavreloPage.persistStorage();
    });
    await stored();
    await page.reload();
    await waitFirstFrame(page);
    await sleep(500);
    const files = await page.evaluate(() => FS.readdir('/data'));
    check(files.some((f) => f.startsWith('UserDefaults.store.bad')), `the bad store was not set aside: ${files}`);
    const store = await page.evaluate(() => new TextDecoder().decode(FS.readFile('/data/UserDefaults.store')));
    check(store.includes('Scale_Ratio'), `the new store does not hold the launch's values:\n${store}`);
    return record;
  },
};

(async () => {
  const run = cases[caseName];
  if (!run) {
    console.error(`usage: node web_test.js SITE_DIR REFERENCE_DIR (${Object.keys(cases).join('|')})`);
    process.exit(2);
  }
  check(fs.existsSync(path.join(site, 'pavrelo.wasm')), `${site} holds no built site: cmake --build --preset web`);
  const session = await start(site);
  let failed = false;
  try {
    const record = await run(session);
    check(record.problems.length === 0, `the page reported:\n  ${record.problems.join('\n  ')}`);
  } catch (error) {
    failed = true;
    console.error(`web ${caseName}: ${error.message}`);
  } finally {
    await session.close();
  }
  console.log(failed ? '0 passed, 1 failed' : '1 passed, 0 failed');
  process.exit(failed ? 1 : 0);
})();
