// Lays out the npm package and the page's script from Emscripten's factory
// (built without its own loading of the WebAssembly), the constants
// (constants.js), the typed calls (core.js) and the WebAssembly itself:
//
//   node assemble.mjs GLUE WASM VERSION PACKAGE_DIR PAGE_SCRIPT
//
// PACKAGE_DIR gets lunisol.mjs (ES module, loading lunisol.wasm beside it),
// lunisol.cjs (CommonJS, over the ES module), the types, package.json and README.md;
// PAGE_SCRIPT is one classic script with the WebAssembly inside it, which a
// page opened from a file can load (it sets globalThis.lunisol, or
// module.exports under node).
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [glueFile, wasmFile, version, packageDir, pageScript] = process.argv.slice(2);
if (!pageScript) {
  console.error('usage: node assemble.mjs GLUE WASM VERSION PACKAGE_DIR PAGE_SCRIPT');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const read = (name) => readFileSync(join(here, name), 'utf8');

// Emscripten's factory as a local of the module, without the lines after it
// that would make it the exports of a CommonJS or AMD module.
let glue = readFileSync(glueFile, 'utf8');
const cut = glue.lastIndexOf("if (typeof exports === 'object' && typeof module === 'object')");
if (cut < 0) throw new Error(`${glueFile}: not a modularized Emscripten factory`);
glue = glue.slice(0, cut).trim().replace(/^var createLunisolModule\s*=/m, 'const createModule =');
if (!glue.includes('const createModule =')) throw new Error(`${glueFile}: no createLunisolModule`);

const banner = `// lunisol ${version}: the lunisol calendar compiled to WebAssembly, with typed calls.\n` +
  '// MIT licence; see README.md.\n';
const constants = read('constants.js');
const core = read('core.js');
const body = `${glue}\n\n${constants}\n${core}`;
// What the package exports: load, the class of its errors, and the constants.
const constantNames = [...constants.matchAll(/^const ([A-Z_]+) =/gm)].map((match) => match[1]).join(', ');
const names = `load, LunisolError, ${constantNames}`;

mkdirSync(packageDir, { recursive: true });
writeFileSync(join(packageDir, 'lunisol.mjs'), `${banner}${body}
// The WebAssembly beside this file: read from the file system under node,
// fetched elsewhere (a bundler that knows this pattern copies it along).
function defaultWasm() {
  const url = new URL('./lunisol.wasm', import.meta.url);
  if (url.protocol === 'file:' && typeof process === 'object' && process.versions && process.versions.node) {
    const fs = 'node:fs/promises';
    return import(fs).then((files) => files.readFile(url));
  }
  return fetch(url);
}

export { ${names} };
`);
// CommonJS loads the ES module (node 18 and bundlers import it from
// CommonJS), so the package holds the calls once.
writeFileSync(join(packageDir, 'lunisol.cjs'), `${banner}'use strict';
${constants}
let loaded = null;
const esm = () => loaded || (loaded = import('./lunisol.mjs'));
module.exports = {
  load: (options) => esm().then((calls) => calls.load(options)),
  ${constantNames},
};
// The class of the errors thrown, once load() has resolved (before that
// nothing is thrown); each loaded instance has it too.
let errorClass;
esm().then((calls) => { errorClass = calls.LunisolError; }, () => {});
Object.defineProperty(module.exports, 'LunisolError', { enumerable: true, get: () => errorClass });
`);
copyFileSync(wasmFile, join(packageDir, 'lunisol.wasm'));
const types = read('lunisol.d.ts');
writeFileSync(join(packageDir, 'lunisol.d.ts'), types);
writeFileSync(join(packageDir, 'lunisol.d.cts'), types);
writeFileSync(join(packageDir, 'README.md'), read('README.md'));
copyFileSync(join(here, '../../LICENSE'), join(packageDir, 'LICENSE'));
const manifest = JSON.parse(read('package.json'));
manifest.version = version;
writeFileSync(join(packageDir, 'package.json'), `${JSON.stringify(manifest, null, 2)}\n`);

const wasm = readFileSync(wasmFile).toString('base64');
writeFileSync(pageScript, `${banner}(function () {
'use strict';
${body}
// The WebAssembly inside this script, so that a page opened from a file
// needs nothing beside it.
function defaultWasm() {
  const text = atob('${wasm}');
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

const lunisol = { ${names} };
if (typeof module === 'object' && module && module.exports) module.exports = lunisol;
else globalThis.lunisol = lunisol;
})();
`);
