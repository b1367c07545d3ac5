'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { serve, launch, PHONE, phonePage, sceneIs, persisted } = require('./support');

// Places on an 844 x 390 screen, in the game's own layout.
const KEY = { A: [215, 306], D: [318, 306], OK: [628, 365] };
const SKIP_TUTORIAL = [797, 50];
const PLAY = [742, 344];
const FIND_MATCH = [752, 355];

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

async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
  await page.waitForTimeout(200);
}

test('a first launch by touch: the name on the on-screen keys, the tutorial skipped, the menu, PLAY, FIND MATCH, a match; a reload keeps the name', async () => {
  const context = await browser.newContext(PHONE);
  const page = await phonePage(context);
  await page.goto(server.url);
  await sceneIs(page, 'intro');
  await page.waitForTimeout(500);
  for (const k of 'ADA') await tap(page, KEY[k]);
  await tap(page, KEY.OK);
  await sceneIs(page, 'tutorial1');
  await page.waitForTimeout(1000);
  await tap(page, SKIP_TUTORIAL);
  await sceneIs(page, 'menu');
  await page.waitForTimeout(1000);
  await tap(page, PLAY);
  await page.waitForTimeout(800);
  await tap(page, FIND_MATCH);
  await page.waitForFunction(() => !['menu', 'intro', 'tutorial1'].includes(Module.herofront.scene), null, { timeout: 60000 });
  const match = await page.evaluate(() => Module.herofront.scene);
  assert.ok(match.length > 0, match);
  await persisted(page);
  // Reloaded, the intro finds a name and goes straight to the menu.
  await page.reload();
  await sceneIs(page, 'intro');
  await sceneIs(page, 'menu');
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});
