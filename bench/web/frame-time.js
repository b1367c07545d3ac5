// Frame time of the browser build: a team deathmatch with ten bots and the autopilot in
// headless chromium pinned to two cores, at each size and quality. The page's frames come from
// the browser's animation-frame loop, which here is not held to the display's rate, so the time
// between two frames is what one frame costs. Prints one line per run, mean and p99 in ms.
//   node bench/web/frame-time.js [SECONDS]     (after scripts/web; uses tests/web's playwright)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve } = require('../../tests/web/support');
const { chromium } = require('../../tests/web/node_modules/playwright-core');
const { execFileSync } = require('node:child_process');

const seconds = +(process.argv[2] || 20);
const SIZES = [[844, 390], [1280, 720]];
const QUALITIES = [0, 1, 2];

// Chromium and every process it starts run on cores 0 and 1 only.
function pinnedChromium() {
  const real = execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
  const wrapper = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'hf-bench-')), 'chromium');
  fs.writeFileSync(wrapper, '#!/bin/sh\nexec taskset -c 0,1 ' + real + ' "$@"\n', { mode: 0o755 });
  return wrapper;
}

function percentile(sorted, p) { return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))]; }

(async () => {
  const server = await serve();
  const args = ['--enable-unsafe-swiftshader', '--disable-gpu-vsync', '--disable-frame-rate-limit'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: pinnedChromium(), args });
  for (const [w, h] of SIZES) {
    for (const q of QUALITIES) {
      const context = await browser.newContext({ viewport: { width: w, height: h }, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
      const page = await context.newPage();
      const lines = [];
      page.on('console', (m) => lines.push(m.text()));
      await page.addInitScript(() => {
        window.frameTimes = [];
        let last = 0;
        const tick = (t) => { if (last) window.frameTimes.push(t - last); last = t; requestAnimationFrame(tick); };
        requestAnimationFrame(tick);
      });
      await page.goto(server.url + `?scene=tdm&autoplay=1&seed=1&bots=10&quality=${q}&seconds=${seconds}`);
      await page.waitForFunction(() => window.Module && Module.herofront && Module.herofront.scene === 'tdm', null, { timeout: 120000 });
      // The match's first seconds (loading, the opening camera) are not what a frame costs in play.
      await page.waitForTimeout(3000);
      await page.evaluate(() => { window.frameTimes = []; });
      const start = Date.now();
      while (!lines.some((l) => l.startsWith('{"summary":')) && Date.now() - start < seconds * 4000) await page.waitForTimeout(250);
      const times = (await page.evaluate(() => window.frameTimes)).slice().sort((a, b) => a - b);
      const mean = times.reduce((a, b) => a + b, 0) / Math.max(1, times.length);
      console.log(`web frame ${w}x${h} quality ${q}: mean ${mean.toFixed(2)} ms, p99 ${percentile(times, 0.99).toFixed(2)} ms over ${times.length} frames`);
      await context.close();
    }
  }
  await browser.close();
  server.stop();
})().catch((e) => { console.error(e); process.exit(1); });
