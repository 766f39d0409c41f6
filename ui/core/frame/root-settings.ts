// The settings the page hands to the frame once, at mount.

import type { DeviceStorage } from "../store";

/** Key-value storage holding the session token; `flush` persists pending writes. */
export interface KeyValueStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
  flush?(): void | Promise<void>;
}

export type RootLayout = "desktop" | "mobile";

export interface RootSettings {
  apiUrl: string;
  storage?: KeyValueStorage;
  canDownload?: boolean;
  /** Where scopes, outbox, drafts and cache live (the on-device database by default). */
  offlineStore?: DeviceStorage;
  layout?: RootLayout;
  appVersion?: string;
}
