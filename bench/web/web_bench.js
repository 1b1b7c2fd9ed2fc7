'use strict';
// Figures of the browser version (printed, not checked):
//   node bench/web/web_bench.js [--quick] [--release DIR]      (NODE_PATH naming puppeteer-core's folder)
// - the sizes of what a browser downloads: pavrelo.wasm and pavrelo.js gzipped (goal <= 1.5 MB together),
//   and the asset pack;
// - load to first frame: from the page's navigation to its first drawn frame, served from 127.0.0.1;
// - frame times in headless Chromium (software WebGL) over the tour of tests/web/scripts (each room, at one
//   game step a frame), against the desktop's busiest room frames from the release build's room benchmarks;
// - the frames of room selection's card that decode and upload the room's pictures ahead (goal <= 100 ms).
// --quick runs one load and the tour's first room only (./check keeps it working that way).
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { start, openPage, waitFirstFrame, cardFrames } = require('../../tests/web/browser.js');

const root = path.resolve(__dirname, '../..');
const args = process.argv.slice(2);
const quick = args.includes('--quick');
const releaseAt = args.indexOf('--release');
const release = releaseAt >= 0 ? args[releaseAt + 1] : path.join(root, 'build/release');
const site = path.join(root, 'build/web/site');

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor((s.length - 1) / 2)] : NaN;
};
const percentile = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(p * s.length))] : NaN;
};
const mb = (bytes) => `${(bytes / 1048576).toFixed(2)} MB`;

function sizes() {
  const size = (name) => fs.statSync(path.join(site, name)).size;
  const gzipped = (name) => zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
  const code = gzipped('pavrelo.wasm') + gzipped('pavrelo.js');
  console.log(`download: pavrelo.wasm ${mb(size('pavrelo.wasm'))} (gzipped ${mb(gzipped('pavrelo.wasm'))}), ` +
    `pavrelo.js ${mb(size('pavrelo.js'))} (gzipped ${mb(gzipped('pavrelo.js'))}); code gzipped ${mb(code)} ` +
    `(goal 1.50 MB: ${code <= 1.5 * 1048576 ? 'met' : 'missed'})`);
  console.log(`asset pack: pavrelo.data ${mb(size('pavrelo.data'))} (gzipped ${mb(gzipped('pavrelo.data'))})`);
}

async function loads(session, count) {
  const times = [];
  for (let i = 0; i < count; i++) {
    const { page } = await openPage(session.browser);
    await page.goto(session.base);
    await waitFirstFrame(page);
    times.push(await page.evaluate(() => pavreloPage.state.firstFrameAt));
    await page.close();
  }
  console.log(`load to first frame: median ${median(times).toFixed(0)} ms of ${count} (${times.map((t) => t.toFixed(0)).join(', ')} ms)`);
}

async function frames(session, dir) {
  const { page } = await openPage(session.browser);
  await page.goto(`${session.base}?seed=5&clock=fixed&measure=frames&script=bench.script`);
  await page.waitForFunction(() => pavreloPage.state.scriptDone !== null, { timeout: 600000 });
  const measured = await page.evaluate(() => pavreloPage.state.frames);
  // Per scene: the frame callback's own time (game steps and GL calls), and the time from one frame to
  // the next, which includes the browser's drawing of the canvas (software WebGL here) and is at least
  // the display's 1/60 s.
  const byScene = new Map();
  for (let i = 0; i < measured.length; i++) {
    const [ms, scene, at] = measured[i];
    if (!byScene.has(scene)) byScene.set(scene, { callback: [], interval: [] });
    byScene.get(scene).callback.push(ms);
    if (i > 0 && measured[i - 1][1] === scene) byScene.get(scene).interval.push(at - measured[i - 1][2]);
  }
  console.log('frames in headless Chromium (software WebGL, one 1/60 s step a frame), median / 95th percentile:');
  for (const [scene, { callback, interval }] of byScene) {
    console.log(`  ${scene.padEnd(20)} callback ${median(callback).toFixed(1)} / ${percentile(callback, 0.95).toFixed(1)} ms, ` +
      `frame to frame ${median(interval).toFixed(1)} / ${percentile(interval, 0.95).toFixed(1)} ms (${callback.length} frames)`);
  }
}

// Room selection's card decodes the room's pictures a slice a frame and uploads them a budget a frame
// (frames: [ms, scene, end, named, decoded, taken, uploads]); the figure is how long those frames take
// against the card's other frames (goal: none over 100 ms), and the room's first frame after them. Played
// at density 2, the tablet's 2x pictures, from the tour's script up to its first room.
async function ahead(session) {
  const { page } = await openPage(session.browser, { width: 768, height: 1024, deviceScaleFactor: 2 });
  await page.goto(`${session.base}?seed=5&clock=fixed&measure=frames&script=first-room.script`);
  await page.waitForFunction(() => pavreloPage.state.scriptDone !== null, { timeout: 600000 });
  const measured = await page.evaluate(() => pavreloPage.state.frames);
  await page.close();
  const { entry, working, card } = cardFrames(measured);
  if (entry <= 0) {
    console.log('pictures ahead: no room frame was measured');
    return;
  }
  const longest = Math.max(0, ...working);
  console.log(`pictures ahead on room selection's card (density 2): ${working.length} frames of work, median ` +
    `${median(working).toFixed(1)} ms, longest ${longest.toFixed(1)} ms (goal 100 ms: ${longest <= 100 ? 'met' : 'missed'}); ` +
    `the card's other frames median ${median(card).toFixed(1)} ms, longest ${Math.max(0, ...card).toFixed(1)} ms; ` +
    `${measured[entry][1]}'s first frame ${measured[entry][0].toFixed(1)} ms, ` +
    `${measured[entry][6] - measured[entry - 1][6]} uploads`);
}

function desktop() {
  const runs = [['pavrelo_bench_hospital', 'HospitalFrame/busiest'], ['pavrelo_bench_rooms', 'RoomFrame/Dentist_View/water_and_shower']];
  console.log(`desktop busiest room frames, the release build's benchmarks (OpenGL on this machine's Mesa), real / CPU time:`);
  for (const [program, filter] of runs) {
    const exe = path.join(release, 'bench', program);
    if (!fs.existsSync(exe)) {
      console.log(`  ${filter}: not built (cmake --preset release && cmake --build --preset release)`);
      continue;
    }
    try {
      const out = execFileSync(exe, [`--benchmark_filter=^${filter}/`, '--benchmark_min_time=0.2', '--benchmark_color=false'], {
        encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], timeout: 120000 });
      // Some reporters colour their lines whatever they are told.
      const line = out.replace(/\x1b\[[0-9;]*m/g, '').split('\n').find((l) => l.startsWith(`${filter}/`));
      console.log(`  ${line ? line.replace(/\s+/g, ' ').trim() : `${filter}: no figure`}`);
    } catch (error) {
      console.log(`  ${filter}: could not run (${error.message.split('\n')[0]})`);
    }
  }
}

(async () => {
  if (!fs.existsSync(path.join(site, 'pavrelo.wasm'))) {
    console.error(`no site in ${site}: cmake --preset web && cmake --build --preset web`);
    process.exit(1);
  }
  sizes();
  // The tour without its screenshots (and for --quick up to the first room), served beside the site.
  let script = fs.readFileSync(path.join(root, 'tests/web/scripts/tour.script'), 'utf8');
  const dir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'pavrelo-bench-'));
  const firstRoom = `${script.slice(0, script.indexOf('screenshot room.png'))}wait 2\nquit\n`;
  if (quick) script = firstRoom;
  const unshot = (text) => text.replace(/^screenshot .*$/gm, 'wait 0');
  fs.writeFileSync(path.join(dir, 'bench.script'), unshot(script));
  fs.writeFileSync(path.join(dir, 'first-room.script'), unshot(firstRoom));
  const session = await start(site, [dir]);
  try {
    await loads(session, quick ? 1 : 5);
    await frames(session, dir);
    await ahead(session);
  } finally {
    await session.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
  if (!quick) desktop();
})().catch((error) => {
  console.error(`web bench: ${error.message}`);
  process.exit(1);
});
