// One browser and one server of a built folder for a whole suite: call it inside `describe`;
// they open before its first test and close after its last.
import {after, before} from 'node:test';
import {launch} from './chromium.mjs';
import {siteFolder} from './paths.mjs';
import {serve} from './server.mjs';

export function browserAndSite(folder = siteFolder) {
  const held = {browser: null, site: null};
  before(async () => {
    held.browser = await launch();
    held.site = await serve(folder);
  });
  after(async () => {
    await held.site?.close();
    await held.browser?.close();
  });
  return held;
}
