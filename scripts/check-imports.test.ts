import { spawnSync } from "node:child_process";
import { describe, expect, it } from "vitest";

function check(root: string) {
  const run = spawnSync(process.execPath, ["scripts/check-imports.mjs", root], { encoding: "utf8" });
  return { status: run.status, output: run.stdout + run.stderr };
}

describe("the import check", () => {
  it.each([
    [
      "a cycle, type-only imports included",
      "testdata/imports/cycle",
      /cycle d'imports \(2 fichiers\) : a\.ts → b\.ts → a\.ts/,
    ],
    [
      "the core importing a domain",
      "testdata/imports/layers",
      /core\/api\/client\.ts \(api\) importe sales\/quote-messages\.ts/,
    ],
  ])("fails on %s", (_what, root, message) => {
    const result = check(root);
    expect(result.status).toBe(1);
    expect(result.output).toMatch(message);
  });

  it("passes on the interface's own code", () => {
    const result = check("ui");
    expect(result.output).toMatch(/no cycle, layers respected/);
    expect(result.status).toBe(0);
  });
});
