'use strict';
// What the web tests and benchmarks share: the served site, headless Chromium through puppeteer-core, a
// page that records its console, errors and failed requests, and PNG reading for the picture comparisons.
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../tools/web-serve.js');

// Chromium from PATH (Debian's package) or $PAVRELO_CHROMIUM.
function findChromium() {
  if (process.env.PAVRELO_CHROMIUM) return process.env.PAVRELO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (error) { /* not this one */ }
  }
  throw new Error('no Chromium on PATH: install Debian\'s chromium (tools/deps.sh) or set PAVRELO_CHROMIUM');
}

async function launch() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio', '--disable-dev-shm-usage'];
  // Chromium refuses to start as root inside its sandbox; users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const userDataDir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'pavrelo-chromium-'));
  profiles.add(userDataDir);
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir });
  // The profile (about 30 MB) goes with its browser, and with the process if a test ends without closing it.
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      removeProfile(userDataDir);
    }
  };
  return browser;
}

const profiles = new Set();
function removeProfile(dir) {
  fs.rmSync(dir, { recursive: true, force: true });
  profiles.delete(dir);
}
process.on('exit', () => { for (const dir of [...profiles]) removeProfile(dir); });

// A served site (the build's site folder, the test scripts, then `more` folders) and a browser.
async function start(site, more = []) {
  const server = await serve([site, path.join(__dirname, 'scripts'), ...more], 0, true);
  const browser = await launch();
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    base, browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A page that keeps its console lines, trace lines and every error.
async function openPage(browser, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport || { width: 768, height: 1024, deviceScaleFactor: 1 });
  const record = { console: [], trace: [], problems: [] };
  page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('pavrelo-trace ')) {
      record.trace.push(text.slice('pavrelo-trace '.length));
      return;
    }
    record.console.push(`${message.type()}: ${text}`);
    if (message.type() === 'error') record.problems.push(`console error: ${text}`);
  });
  page.on('pageerror', (error) => record.problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => record.problems.push(`failed request: ${request.url()} (${request.failure()?.errorText})`));
  page.on('response', (response) => {
    if (response.status() >= 400) record.problems.push(`HTTP ${response.status()} for ${response.url()}`);
  });
  return { page, record };
}

async function waitFirstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => globalThis.pavreloPage && pavreloPage.state.firstFrameAt !== null, { timeout });
}

// The RGBA pixels of an 8-bit RGBA or RGB PNG (what the engine writes), without interlacing.
function readPng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8, width = 0, height = 0, colourType = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 6 && body[9] !== 2) || body[12] !== 0) throw new Error('unsupported PNG');
      colourType = body[9];
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const channels = colourType === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) pixels[(y * width + x) * 4 + k] = line[x * channels + k];
      pixels[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    previous = line;
  }
  return { width, height, pixels };
}

// How far two pictures are apart: the share of pixels with a channel off by more than `tolerance`, and
// the mean difference of a colour channel.
function comparePictureData(a, b, tolerance) {
  if (a.width !== b.width || a.height !== b.height) return { sameSize: false };
  let differing = 0, total = 0;
  const n = a.width * a.height;
  for (let i = 0; i < n; i++) {
    let worst = 0;
    for (let k = 0; k < 3; k++) {
      const d = Math.abs(a.pixels[i * 4 + k] - b.pixels[i * 4 + k]);
      total += d;
      if (d > worst) worst = d;
    }
    if (worst > tolerance) differing++;
  }
  return { sameSize: true, share: differing / n, mean: total / (3 * n) };
}

// The page's measured frames ([ms, scene, end, named, decoded, taken, uploads]) around the first room
// opened from room selection's card: the room's first frame (its index, -1 when none was measured) and the
// times of the card's frames, split into those that began with pictures named ahead still to decode or
// upload (`working`) and the others (`card`). The card's first frame draws (and uploads) the card itself:
// it is neither.
function cardFrames(frames) {
  const entry = frames.findIndex((f) => /^(Hospital|Dentist|Stomuch)_View$/.test(f[1]));
  const working = [], card = [];
  for (let i = 1; i < entry; i++) {
    if (frames[i][1] !== 'Story_View' || frames[i - 1][1] !== 'Story_View') continue;
    const [, , , named, decoded, taken] = frames[i - 1];
    (decoded < named || taken < decoded ? working : card).push(frames[i][0]);
  }
  return { entry, working, card };
}

module.exports = { start, openPage, waitFirstFrame, readPng, comparePictureData, findChromium, cardFrames };
