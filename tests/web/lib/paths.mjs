import path from 'node:path';
import {fileURLToPath} from 'node:url';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
// The built page (scripts/web build) and where the tests leave their screenshots.
export const siteFolder = process.env.EGGCHUTE_WEB_SITE ||
                          path.join(repoRoot, 'build/web/site');
export const shotsFolder = process.env.EGGCHUTE_WEB_SHOTS ||
                           path.join(repoRoot, 'build/web-test-shots');
