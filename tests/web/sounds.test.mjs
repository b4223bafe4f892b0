// The voices and music come in a package of their own after the first frame. Held back until
// the menu is up, the game runs silent and quiet (no error, no crash); once it lands the menu's
// music begins by itself.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import {viewports} from './lib/chromium.mjs';
import {openGame, waitForData, waitForScene, watchConsole} from './lib/game.mjs';
import {putSavedStore, savedStore} from './lib/saved.mjs';
import {browserAndSite} from './lib/suite.mjs';

// How many looping OpenAL sources play now: the music (Emscripten's OpenAL keeps them in
// `AL`); the effects of the menu play once.
function loopsPlaying() {
  const context = window.AL && window.AL.currentCtx;
  const playing = 0x1012;  // AL_PLAYING
  return context ? Object.values(context.sources)
    .filter((s) => s && s.looping && s.state === playing).length : 0;
}

describe('the voices and music', () => {
  const held = browserAndSite();

  test('are not waited for, and the menu music begins when they come', async () => {
    const {browser, site} = held;
    const context = await browser.newContext({...viewports.desktop, serviceWorkers: 'block'});
    const page = await context.newPage();
    try {
      await putSavedStore(page, site.url, savedStore({Accepted: 1}));
      // The game's own lines from here (the store's blank page has no icon: a 404).
      const messages = watchConsole(page);
      let release;
      const withheld = new Promise((resolve) => { release = resolve; });
      let asked = 0;
      await page.route('**/eggchute-sounds.*.data', async (route) => {
        ++asked;
        await withheld;
        await route.continue();
      });
      await openGame(page, `${site.url}?lang=English`);
      await waitForScene(page, 'ChooseTheGame');
      await page.waitForTimeout(1500);  // the menu's music would be playing by now
      assert.equal(asked, 1);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.sounds),
                   'loading');
      assert.equal(await page.evaluate(loopsPlaying), 0);

      release();
      await waitForData(page, () => document.documentElement.dataset.sounds === 'here');
      await page.waitForFunction(loopsPlaying, undefined, {timeout: 10_000, polling: 100});
      const errors = messages.filter((line) => /^error|pageerror|crashed/.test(line));
      assert.deepEqual(errors, []);
      // Not a line about a sound not yet come, let alone one a frame.
      assert.deepEqual(messages.filter((line) => /audio|sound|\.ogg/i.test(line)), []);
    } finally {
      await context.close();
    }
  });
});
