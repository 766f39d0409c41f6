// Which platform the page runs on, as sent with feedback.

export type Platform = "Windows" | "Mac" | "Linux" | "iOS" | "Android" | "Web";

export interface PlatformClues {
  readonly userAgent: string;
  /** The page runs inside a native shell (the desktop shell, or a mobile shell on a native platform). */
  readonly nativeShell: boolean;
  readonly maxTouchPoints: number;
}

export function detectPlatform({ userAgent, nativeShell, maxTouchPoints }: PlatformClues): Platform {
  if (!nativeShell) return "Web";
  const ua = userAgent.toLowerCase();
  const touch = maxTouchPoints > 1;
  if (ua.includes("android")) return "Android";
  if (/iphone|ipad|ipod/.test(ua) || (touch && ua.includes("macintosh"))) return "iOS";
  if (ua.includes("windows")) return "Windows";
  if (ua.includes("mac os x") || ua.includes("macintosh")) return "Mac";
  if (ua.includes("linux")) return "Linux";
  return "Web";
}

interface ShellWindow {
  /** Set by the desktop shell before the page runs. */
  readonly __ARDOXA_SHELL__?: unknown;
  /** A mobile shell's bridge, when the page runs inside one. */
  readonly Capacitor?: { readonly isNativePlatform?: () => boolean };
}

export function inNativeShell(win: object): boolean {
  const shell = win as ShellWindow;
  if (typeof shell.__ARDOXA_SHELL__ === "object" && shell.__ARDOXA_SHELL__ !== null) return true;
  try {
    return shell.Capacitor?.isNativePlatform?.() === true;
  } catch {
    return false;
  }
}

export function currentPlatform(win: Window = window): Platform {
  return detectPlatform({
    userAgent: win.navigator.userAgent,
    nativeShell: inNativeShell(win),
    maxTouchPoints: win.navigator.maxTouchPoints ?? 0,
  });
}
