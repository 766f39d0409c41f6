import { describe, expect, it } from "vitest";
import { detectPlatform, inNativeShell, type Platform } from "./platform";

const UA = {
  shellLinux: "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) ArdoxaShell/0.1.1",
  windows: "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36",
  mac: "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_5) AppleWebKit/605.1.15",
  iphone: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15",
  android: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36",
  other: "Mozilla/5.0 (FreeBSD amd64)",
};

describe("platform detection", () => {
  it.each<[string, string, boolean, number, Platform]>([
    ["a plain browser, whatever its system", UA.windows, false, 0, "Web"],
    ["the desktop shell on Linux", UA.shellLinux, true, 0, "Linux"],
    ["Android wins over Linux", UA.android, true, 5, "Android"],
    ["an iPhone, even though it names Mac OS X", UA.iphone, true, 5, "iOS"],
    ["an iPad that reports a Macintosh on a touch screen", UA.mac, true, 5, "iOS"],
    ["a Macintosh with a single touch point", UA.mac, true, 1, "Mac"],
    ["Windows", UA.windows, true, 0, "Windows"],
    ["case is ignored", "SOMETHING WINDOWS", true, 0, "Windows"],
    ["an unknown system", UA.other, true, 0, "Web"],
  ])("%s", (_label, userAgent, nativeShell, maxTouchPoints, expected) => {
    expect(detectPlatform({ userAgent, nativeShell, maxTouchPoints })).toBe(expected);
  });

  it.each<[string, object, boolean]>([
    ["the desktop shell's marker", { __ARDOXA_SHELL__: { platform: "linux", version: "0.1.1" } }, true],
    ["a mobile shell on a native platform", { Capacitor: { isNativePlatform: () => true } }, true],
    ["a mobile shell's bridge in a browser", { Capacitor: { isNativePlatform: () => false } }, false],
    ["a marker that is not an object", { __ARDOXA_SHELL__: "yes" }, false],
    ["no marker", {}, false],
  ])("native shell: %s", (_label, win, expected) => {
    expect(inNativeShell(win)).toBe(expected);
  });
});
