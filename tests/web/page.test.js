'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { serve, launch, PHONE, phonePage, sceneIs, summary, persisted } = require('./support');

let server;
let browser;
test.before(async () => {
  server = await serve();
  browser = await launch();
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

// A phone's browser keeps sound off until the first touch; headless chromium lets it play at
// once, so this page's audio follows the phone's rule.
function phoneAudioRule() {
  const Real = window.AudioContext;
  window.AudioContext = window.webkitAudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      super.suspend();
    }
    resume() {
      return navigator.userActivation.hasBeenActive ? super.resume() : Promise.resolve();
    }
  };
}

test('the page loads on a phone, starts the game at the intro and asks for a tap to start the sound', async () => {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(phoneAudioRule);
  const page = await phonePage(context);
  await page.goto(server.url);
  await sceneIs(page, 'intro');
  assert.ok(page.lines.some((l) => /Window opened: OpenGL OpenGL ES 3\.0/.test(l)), page.lines.join('\n'));
  await page.waitForSelector('#loading', { state: 'hidden' });
  await page.waitForSelector('#tap', { state: 'visible' });
  const size = await page.evaluate(() => [innerWidth, innerHeight, Module.canvas.clientWidth, Module.canvas.clientHeight]);
  assert.deepStrictEqual(size, [844, 390, 844, 390]);
  assert.strictEqual(await page.evaluate(() => Object.values(AL.contexts)[0].audioCtx.state), 'suspended');
  await page.touchscreen.tap(422, 300);
  await page.waitForSelector('#tap', { state: 'hidden' });
  await page.waitForFunction(() => Object.values(AL.contexts)[0].audioCtx.state === 'running', null, { timeout: 5000 });
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test('a browser without WebGL 2 gets a panel that says so instead of the game', async () => {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
    };
  });
  const page = await phonePage(context);
  await page.goto(server.url);
  await page.waitForSelector('#nowebgl', { state: 'visible' });
  assert.match(await page.textContent('#nowebgl'), /needs WebGL 2/);
  assert.strictEqual(await page.evaluate(() => !!document.querySelector('script[src="herofront.js"]')), false);
  await context.close();
});

test('options in the address reach the game, and the same seed gives the same match twice', async () => {
  const runs = [];
  for (let i = 0; i < 2; ++i) {
    const context = await browser.newContext(PHONE);  // each run from a fresh store
    const page = await phonePage(context);
    await page.goto(server.url + '?headless=1&scene=tdm&autoplay=1&seed=1&seconds=20&quality=0');
    runs.push(await summary(page));
    assert.deepStrictEqual(page.errors, []);
    await context.close();
  }
  assert.strictEqual(runs[0].scene, 'tdm');
  assert.strictEqual(runs[0].seed, 1);
  assert.ok(runs[0].events > 0);
  assert.strictEqual(runs[0].events_hash, runs[1].events_hash);
});

test('a match won in the browser keeps its rewards after the page is reloaded', async () => {
  const context = await browser.newContext(PHONE);
  const page = await phonePage(context);
  await page.goto(server.url + '?headless=1&scene=tdm&autoplay=1&seed=1&seconds=75');
  const played = await summary(page);
  assert.strictEqual(played.result, 'win', JSON.stringify(played));
  assert.ok(played.rewards.coins > 0, JSON.stringify(played.rewards));
  await persisted(page);
  page.lines.length = 0;
  await page.goto(server.url + '?headless=1&scene=tdm&seconds=0.1');
  const after = await summary(page);
  assert.deepStrictEqual(after.balances, played.balances);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test('the online screen says that online play needs the desktop build', async () => {
  const context = await browser.newContext(PHONE);
  const page = await phonePage(context);
  await page.goto(server.url + '?scene=online');
  await sceneIs(page, 'online');
  assert.ok(page.lines.some((l) => /Online play needs the desktop build/.test(l)), page.lines.join('\n'));
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});
