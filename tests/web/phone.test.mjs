// The page's care of a phone player, with the game's script stood in for by a stub that notes
// what the page tells the game: the browser's Back as the game's Back key, the exit question's
// Yes leaving the page, the screen lost to an upright phone or a hidden page and given back,
// and sound that follows the game's pause and the page's visibility.
import assert from 'node:assert/strict';
import path from 'node:path';
import {describe, test} from 'node:test';
import {viewports} from './lib/chromium.mjs';
import {repoRoot} from './lib/paths.mjs';
import {browserAndSite} from './lib/suite.mjs';

const pageFolder = path.join(repoRoot, 'web');
// A game that runs at once, makes its sound, and notes each call from the page.
const stub = `
  const calls = [];
  const note = (what) => {
    calls.push(what);
    document.documentElement.dataset.calls = calls.join(' ');
  };
  Module._eggchute_back = () => note('back');
  Module._eggchute_screen_shown = (shown) => note(shown ? 'shown' : 'lost');
  window.gameSound = new AudioContext();
  Module.eggchuteFrame('level_1', true);
`;

async function phonePage(browser, site) {
  const context = await browser.newContext(viewports.phone);
  const page = await context.newPage();
  await page.route('**/eggchute.js', (route) =>
    route.fulfill({contentType: 'text/javascript', body: stub}));
  await page.goto(site.url + '?lang=English');
  await page.waitForFunction(() => document.documentElement.dataset.stage === 'running');
  return {context, page};
}

const data = (page, name) => page.evaluate((key) => document.documentElement.dataset[key], name);
const waitData = (page, name, value) => page.waitForFunction(
  ([key, wanted]) => document.documentElement.dataset[key] === wanted, [name, value]);

// The page as a phone's browser sees it when the player switches apps, and back.
function setHidden(page, hidden) {
  return page.evaluate((isHidden) => {
    Object.defineProperty(document, 'visibilityState',
                          {configurable: true, get: () => isHidden ? 'hidden' : 'visible'});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

describe('the page on a phone', () => {
  const suite = browserAndSite(pageFolder);

  test('Back is the game\'s Back key, and the page stays', async () => {
    const {context, page} = await phonePage(suite.browser, suite.site);
    try {
      const address = page.url();
      // Before any tap the browser's Back would be the page's own: nothing is kept yet.
      assert.equal(await data(page, 'back'), undefined);
      for (const expected of ['back', 'back back']) {
        await page.touchscreen.tap(420, 200);
        await waitData(page, 'back', 'armed');
        await page.evaluate(() => history.back());
        await waitData(page, 'calls', expected);
        assert.equal(page.url(), address);
      }
    } finally {
      await context.close();
    }
  });

  test('the exit question\'s Yes leaves the page for the one the player came from', async () => {
    const {context, page} = await phonePage(suite.browser, suite.site);
    try {
      await page.touchscreen.tap(420, 200);
      await waitData(page, 'back', 'armed');
      // Called after the evaluation returns: the page it ran in goes.
      await page.evaluate(() => void setTimeout(() => Module.eggchuteExit()));
      await page.waitForURL('about:blank');
    } finally {
      await context.close();
    }
  });

  test('an upright phone and a hidden page lose the screen; the game hears each change once',
       async () => {
    const {context, page} = await phonePage(suite.browser, suite.site);
    try {
      await page.setViewportSize(viewports.portrait.viewport);
      await waitData(page, 'calls', 'lost');
      assert.equal(await data(page, 'turn'), '1');
      // Hidden while upright is the same loss.
      await setHidden(page, true);
      await setHidden(page, false);
      await page.setViewportSize(viewports.phone.viewport);
      await waitData(page, 'calls', 'lost shown');
      await setHidden(page, true);
      await waitData(page, 'calls', 'lost shown lost');
      await setHidden(page, false);
      await waitData(page, 'calls', 'lost shown lost shown');
    } finally {
      await context.close();
    }
  });

  test('sound runs only while the game goes on a shown page, after a tap', async () => {
    const {context, page} = await phonePage(suite.browser, suite.site);
    const sound = () => page.evaluate(() => window.gameSound.state);
    const waitSound = (state) => page.waitForFunction((s) => window.gameSound.state === s, state);
    try {
      assert.notEqual(await sound(), 'running');
      await page.touchscreen.tap(420, 200);
      await waitSound('running');
      await page.evaluate(() => Module.eggchutePaused(true));
      await waitSound('suspended');
      // A tap on the pause panel leaves the paused game silent.
      await page.touchscreen.tap(420, 200);
      await page.waitForTimeout(200);
      assert.equal(await sound(), 'suspended');
      await page.evaluate(() => Module.eggchutePaused(false));
      await waitSound('running');
      await setHidden(page, true);
      await waitSound('suspended');
      await setHidden(page, false);
      await waitSound('running');
      assert.equal(await data(page, 'audio'), 'running');
    } finally {
      await context.close();
    }
  });
});
