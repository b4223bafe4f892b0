// The page on its own, with the game's script stood in for by a stub that shows what the page
// handed it: the command line built from the address, and the refusal to start where neither
// the server nor a service worker can isolate it.
import assert from 'node:assert/strict';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {launch, viewports} from './lib/chromium.mjs';
import {repoRoot} from './lib/paths.mjs';
import {serve} from './lib/server.mjs';

const pageFolder = path.join(repoRoot, 'web');
const stub = 'document.documentElement.dataset.args = JSON.stringify(Module.arguments);';

async function stubbedPage(browser, address, contextOptions = {}) {
  const context = await browser.newContext({...viewports.desktop, ...contextOptions});
  const page = await context.newPage();
  await page.route('**/eggchute.js', (route) =>
    route.fulfill({contentType: 'text/javascript', body: stub}));
  await page.goto(address);
  return {context, page};
}

describe('the page', () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
  });

  test('builds the command line from known switches with plain values only', async () => {
    const site = await serve(pageFolder);
    try {
      const cases = [
        ['', []],
        ['?lang=English', ['--lang', 'English']],
        ['?lang=Russian&bot=1&seed=42', ['--lang', 'Russian', '--bot', '--seed', '42']],
        // Values that are not plain names or numbers, and unknown switches, never reach it.
        ['?lang=English%20--scene%20level_5', []],
        ['?lang=--verbose&seed=-1&seed2=3', []],
        ['?bot=yes&scene=level_5&data=/tmp', []],
      ];
      for (const [query, expected] of cases) {
        const {context, page} = await stubbedPage(browser, site.url + query);
        try {
          await page.waitForFunction(() => document.documentElement.dataset.args);
          const args = JSON.parse(await page.evaluate(() =>
            document.documentElement.dataset.args));
          assert.deepEqual(args, ['--data', '/data', ...expected], query);
        } finally {
          await context.close();
        }
      }
    } finally {
      await site.close();
    }
  });

  test('says why it cannot start when no server headers nor service worker isolate it',
       async () => {
    const site = await serve(pageFolder, {isolated: false});
    try {
      const {context, page} = await stubbedPage(browser, site.url + '?lang=English',
                                                {serviceWorkers: 'block'});
      try {
        await page.waitForFunction(() => document.documentElement.dataset.stage === 'failed');
        assert.match(await page.textContent('#failed-why'),
                     /service worker .*Cross-Origin-Opener-Policy/);
        assert.ok(await page.isVisible('#failed-reload'));
        // The game's script is never started.
        assert.equal(await page.evaluate(() => document.documentElement.dataset.args),
                     undefined);
      } finally {
        await context.close();
      }
    } finally {
      await site.close();
    }
  });
});
