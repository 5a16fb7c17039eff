// The download budgets of the browser build: the program (milliner.wasm) and the packed
// content (milliner.data) each under the size the README states.
// Usage: node tests/web/sizes.mjs <page folder>
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";

const MIB = 1024 * 1024;
const BUDGETS = { "milliner.wasm": 4.9 * MIB, "milliner.data": 10.3 * MIB };
const [pageDir] = process.argv.slice(2);
for (const [name, budget] of Object.entries(BUDGETS)) {
  const size = fs.statSync(path.join(pageDir, name)).size;
  console.log(`${name}: ${(size / MIB).toFixed(2)} MiB of ${(budget / MIB).toFixed(1)} MiB`);
  assert.ok(size <= budget, `${name} is ${size} bytes, over its budget of ${budget}`);
}
