// The JavaScript samples of the README and the package's guide, run as a
// reader would copy them: each ```js block that a ```text block follows is
// a whole ES module, run by node in this project (where 'lunisol' is the
// installed package), and must print the text. LUNISOL_SOURCE names the
// checkout.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

// The (code, output) pairs of a Markdown page.
function samples(text) {
  const found = [];
  const blocks = [...text.matchAll(/^```(\w*)\n([\s\S]*?)^```$/gm)];
  for (let i = 0; i + 1 < blocks.length; ++i) {
    if (blocks[i][1] === 'js' && blocks[i + 1][1] === 'text') found.push([blocks[i][2], blocks[i + 1][2]]);
  }
  return found;
}

for (const page of ['README.md', 'docs/javascript.md']) {
  test(`the samples of ${page} print what it shows`, () => {
    const found = samples(readFileSync(path.join(process.env.LUNISOL_SOURCE, page), 'utf8'));
    assert.ok(found.length > 0, `no sample with its output in ${page}`);
    found.forEach(([code, output], i) => {
      const file = `sample-${page.replace(/\W/g, '-')}-${i}.mjs`;
      writeFileSync(file, code);
      assert.equal(execFileSync(process.execPath, [file], { encoding: 'utf8' }), output, `${page}, sample ${i}`);
    });
  });
}
