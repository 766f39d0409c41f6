// The real window of the shell on a private X display: size, minimum size,
// window properties, the page drawn inside it, and the Quit accelerator.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import {
  displayForFile,
  findWindow,
  repoRoot,
  saveScreenshot,
  shellBinary,
  startShell,
  waitFor,
  windowGeometry,
  x11,
} from "./harness.mjs";

/** The page's background colour (the --bg-app token of the stylesheet), as "#rrggbb". */
function pageBackground() {
  const css = readFileSync(join(repoRoot, "ui/styles.css"), "utf8");
  return css.match(/--bg-app:\s*(#[0-9a-fA-F]{6})/)[1].toLowerCase();
}

/** The colour of one pixel of a PNG file, as "#rrggbb". */
function pixel(file, x, y) {
  const result = spawnSync("convert", [file, "-crop", `1x1+${x}+${y}`, "-depth", "8", "txt:-"], { encoding: "utf8" });
  return result.stdout.match(/#[0-9A-Fa-f]{6}/)[0].toLowerCase();
}

const display = displayForFile();

test("the window opens at 1280 × 800, shows the page and keeps its minimum size", async () => {
  const shell = startShell({ display: display.display });
  try {
    const id = await findWindow(display.display);
    const opened = windowGeometry(display.display, id);
    assert.deepEqual([opened.width, opened.height], [1280, 800]);

    const hints = x11(display.display, "xprop", [
      "-id",
      id,
      "WM_NORMAL_HINTS",
      "WM_WINDOW_ROLE",
      "WM_NAME",
      "WM_CLASS",
    ]);
    assert.match(hints, /program specified minimum size: 1024 by 700/);
    assert.doesNotMatch(hints, /maximum size/);
    assert.match(hints, /WM_WINDOW_ROLE\(STRING\) = "main"/);
    assert.match(hints, /WM_NAME\([A-Z_]+\) = "Ardoxa"/);
    assert.match(hints, /WM_CLASS\(STRING\) = "ardoxa", "Ardoxa"/);

    // The page is drawn once the window shows the stylesheet's background.
    const background = pageBackground();
    let screenshot;
    await waitFor(
      () => {
        screenshot = saveScreenshot(display.display, "window.png");
        return pixel(screenshot, opened.x + 8, opened.y + 8) === background;
      },
      { timeoutMs: 30000, intervalMs: 500, what: `the page background ${background} in the window` },
    );

    // Shrinking below the minimum is refused; growing is allowed.
    const resizes = [
      { asked: [800, 600], got: [1024, 700], what: "the window to come back to 1024 × 700" },
      { asked: [1000, 900], got: [1024, 900], what: "the window to be 1024 × 900" },
      { asked: [1500, 950], got: [1500, 950], what: "the window to grow to 1500 × 950" },
    ];
    for (const { asked, got, what } of resizes) {
      x11(display.display, "xdotool", ["windowsize", id, String(asked[0]), String(asked[1])]);
      await waitFor(
        () => {
          const { width, height } = windowGeometry(display.display, id);
          return width === got[0] && height === got[1];
        },
        { timeoutMs: 5000, what },
      );
    }
    saveScreenshot(display.display, "window-resized.png");

    // Ctrl+Q ends the application normally.
    x11(display.display, "xdotool", ["windowfocus", "--sync", id]);
    x11(display.display, "xdotool", ["key", "ctrl+q"]);
    const ended = await Promise.race([shell.exited, sleep(10000, "still running", { ref: false })]);
    assert.deepEqual(ended, { code: 0, signal: null }, `shell output: ${shell.output.stderr}`);
    assert.equal(shell.output.stderr, "", "the shell writes nothing on its error stream");
  } finally {
    await shell.stop();
    rmSync(shell.profileDir, { recursive: true, force: true });
  }
});

test("without a display the shell stops with the start-up failure message", async () => {
  const env = { ...process.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const result = spawnSync(shellBinary(), [], { env, encoding: "utf8", timeout: 15000 });
  assert.notEqual(result.status, 0);
  assert.notEqual(result.status, null);
  assert.match(result.stderr, /^Impossible de démarrer l'application Ardoxa : /);
});
