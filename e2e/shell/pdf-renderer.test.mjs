// The PDF renderer in the shell's own web view, under the shell's own policy:
// the test page of the PDF pieces (e2e/pdf/harness/) is served beside the web
// build with exactly the policy the shell sends, and draws a page whose
// picture needs the renderer's worker and its image decoder.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { buildHarness, HARNESS_PAGE, removeHarness, serveHarness } from "../pdf/harness-build.mjs";
import { artifactsDir, displayForFile, startShellSession, waitFor } from "./harness.mjs";

const apiUrl = process.env.ARDOXA_API_URL || "http://127.0.0.1:3000";
const display = displayForFile();

let outDir;
before(async () => {
  outDir = await buildHarness();
});
after(() => {
  if (outDir) removeHarness(outDir);
});

test("the renderer draws a page under the shell's policy with no violation", async () => {
  const session = await startShellSession({ display: display.display });
  let served;
  try {
    const policy = await session.evaluate(async () => (await fetch("/")).headers.get("content-security-policy"));
    assert.match(policy, /worker-src 'self' blob:/);
    served = await serveHarness({ outDir, apiUrl, policy });
    await session.navigate(`${served.origin}${HARNESS_PAGE}`);
    await waitFor(() => session.executeScript(() => window.pdfHarness !== undefined), { what: "the test page" });
    await session.evaluate(() => window.pdfHarness.show({ file: "/fixtures/one-page.pdf", width: 612 }));

    // The picture at the top right of the page is JPEG 2000: drawn once the decoder ran.
    const drawn = await waitFor(
      () =>
        session.executeScript(() => {
          const canvas = document.querySelector(".pdf-page__surface");
          if (!canvas || canvas.width === 0) return undefined;
          const scale = canvas.width / 595.28;
          const [r, g, b, a] = canvas
            .getContext("2d")
            .getImageData(Math.round(503 * scale), Math.round(84 * scale), 1, 1).data;
          if (a === 0 || (r === 255 && g === 255 && b === 255)) return undefined;
          return {
            width: canvas.width,
            label: document.querySelector(".pdf-page__box").getAttribute("aria-label"),
            pixel: [r, g, b],
            ratio: window.devicePixelRatio,
          };
        }),
      { what: "the page drawn with its picture" },
    );
    assert.equal(drawn.label, "Page 1 sur 1");
    assert.equal(drawn.width, Math.floor(612 * Math.min(drawn.ratio || 1, 2)));
    assert.ok(drawn.pixel[0] < 120 && drawn.pixel[1] > 80 && drawn.pixel[2] > 80, `picture colour ${drawn.pixel}`);
    assert.deepEqual(await session.pageProblems(), []);
    // The page is drawn in steps: keep the picture once two looks a moment apart agree.
    const digest = () =>
      session.executeScript(() => {
        const canvas = document.querySelector(".pdf-page__surface");
        const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
        let sum = 0;
        for (let i = 0; i < data.length; i += 97) sum = (sum * 31 + data[i]) % 1000000007;
        return sum;
      });
    let last = await digest();
    await waitFor(
      async () => {
        await new Promise((resolve) => setTimeout(resolve, 300));
        const now = await digest();
        const stable = now === last;
        last = now;
        return stable;
      },
      { what: "the whole page drawn" },
    );
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(join(artifactsDir, "pdf-page.png"), await session.screenshot());
  } finally {
    await session.close();
    await served?.stop();
  }
});
