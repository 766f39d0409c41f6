// Prints each benchmarked rule with its operations per second and its ratio
// against the reference measured in the same run (first argument: "ts" for a
// Vitest bench JSON report, "cpp" for a Google Benchmark JSON report).
import { readFileSync } from "node:fs";

const [kind, file] = process.argv.slice(2);
const report = JSON.parse(readFileSync(file, "utf8"));
const format = (n) => Math.round(n).toLocaleString("en-US");

/** Groups of [name, operations per second]; the entry whose name starts with "reference" is the reference. */
function groups() {
  if (kind === "ts") {
    return report.files.flatMap((f) =>
      f.groups.map((g) => ({ title: g.fullName.split(" > ").pop(), entries: g.benchmarks.map((b) => [b.name, b.hz]) })),
    );
  }
  const byGroup = new Map();
  for (const b of report.benchmarks.filter((x) => x.run_type !== "aggregate")) {
    const [title, name] = b.name.split("/");
    const perSecond = 1e9 / (b.real_time * { ns: 1, us: 1e3, ms: 1e6, s: 1e9 }[b.time_unit]);
    if (!byGroup.has(title)) byGroup.set(title, []);
    byGroup.get(title).push([name, perSecond]);
  }
  return [...byGroup].map(([title, entries]) => ({ title, entries }));
}

for (const { title, entries } of groups()) {
  const reference = entries.find(([name]) => name.startsWith("reference"));
  for (const [name, hz] of entries) {
    if (name === reference?.[0]) continue;
    const ratio = reference
      ? ` = ${(hz / reference[1]).toFixed(3)} × the reference (${reference[0]}: ${format(reference[1])} op/s)`
      : "";
    console.log(`${kind.padEnd(3)} ${title}: ${name} ${format(hz)} op/s${ratio}`);
  }
}
