// Shared set-up of the browser tests: the page served by scripts/web-serve, Debian's chromium
// driven by playwright-core, a phone's screen (844 x 390, touch), and the game's console lines.
'use strict';
const { spawn, execFileSync } = require('node:child_process');
const path = require('node:path');
const readline = require('node:readline');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');
const DATA = '/home/web_user/.local/share/herofront';

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', 'command -v ' + name]).toString().trim(); } catch (e) {}
  }
  throw new Error('no chromium on PATH: scripts/setup installs it');
}

// Starts the server on a free port; resolves to { url, stop }.
function serve() {
  return new Promise((resolve, reject) => {
    const child = spawn(path.join(ROOT, 'scripts', 'web-serve'), ['0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    const lines = readline.createInterface({ input: child.stdout });
    lines.once('line', (url) => resolve({ url, stop: () => child.kill() }));
    child.once('exit', (code) => reject(new Error('web-serve stopped: ' + code)));
  });
}

async function launch() {
  const args = ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), args });
}

const PHONE = { viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };

// A page that records the console: every line, and the errors apart.
async function phonePage(context) {
  const page = await context.newPage();
  page.lines = [];
  page.errors = [];
  page.on('console', (m) => {
    page.lines.push(m.text());
    if (m.type() === 'error') page.errors.push(m.text());
  });
  page.on('pageerror', (e) => page.errors.push('page error: ' + e.message));
  return page;
}

async function sceneIs(page, name, timeout = 60000) {
  await page.waitForFunction((n) => window.Module && Module.herofront && Module.herofront.scene === n, name,
                             { timeout, polling: 100 });
}

// The end-of-run summary the game prints to the console.
async function summary(page, timeout = 120000) {
  const start = Date.now();
  for (;;) {
    const line = page.lines.find((l) => l.startsWith('{"summary":'));
    if (line) return JSON.parse(line).summary;
    if (Date.now() - start > timeout) throw new Error('no summary in ' + timeout + ' ms:\n' + page.lines.join('\n'));
    await page.waitForTimeout(200);
  }
}

// Waits until the data folder's latest state is in the browser's storage.
async function persisted(page) {
  await page.evaluate(() => new Promise((done) => Module.herofrontPersist(done)));
}

module.exports = { serve, launch, PHONE, phonePage, sceneIs, summary, persisted, DATA };
