// Shows pages in headless Chromium, one browser start for them all, and
// saves a screenshot of each: the real clients of tilora-cli's stylesheet
// (the browser itself) and atlas (PixiJS in the browser).
//
//   node browser-clients.mjs ROOT PIXI_DIST PAGE:SCALE:SHOT ...
//
// Pages are served from ROOT as http://tilora.test/..., /pixi/ from
// PIXI_DIST, by the browser's own request routing: nothing listens on the
// network. A page says it is drawn by setting window.tiloraReady (true, or
// a text saying what went wrong).
import { readFile } from 'node:fs/promises';
import { join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const [root, pixiDist, ...pages] = process.argv.slice(2);
const types = { html: 'text/html', css: 'text/css', json: 'application/json', js: 'text/javascript',
                png: 'image/png', bmp: 'image/bmp' };

async function serve(route) {
    const path = decodeURIComponent(new URL(route.request().url()).pathname);
    const file = path.startsWith('/pixi/') ? join(pixiDist, normalize(path.slice(6)))
                                           : join(root, normalize(path));
    try {
        const body = await readFile(file);
        await route.fulfill({ status: 200, body, contentType: types[file.split('.').pop()] ?? 'application/octet-stream' });
    } catch {
        await route.fulfill({ status: 404, body: 'not found' });
    }
}

const browser = await chromium.launch({
    executablePath: process.env.TILORA_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--force-color-profile=srgb',
           '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
let failed = false;
try {
    for (const request of pages) {
        const [page, scale, shot] = request.split(':');
        const context = await browser.newContext({ deviceScaleFactor: Number(scale), viewport: { width: 320, height: 120 } });
        await context.route('**/*', serve);
        const tab = await context.newPage();
        const problems = [];
        tab.on('pageerror', (error) => problems.push(String(error)));
        tab.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
        await tab.goto(`http://tilora.test/${page}`);
        const ready = await tab.waitForFunction(() => window.tiloraReady, null, { timeout: 30000 })
            .then((handle) => handle.jsonValue(), (error) => String(error));
        if (ready !== true) {
            console.error(`${page}: ${ready} ${problems.join('; ')}`);
            failed = true;
        }
        await tab.screenshot({ path: shot });
        await context.close();
    }
} finally {
    await browser.close();
}
process.exit(failed ? 1 : 0);
