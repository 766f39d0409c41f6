// The settings the page hands to the frame once, at mount.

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
  /** Device-store backing (the on-device database by default). */
  offlineStore?: unknown;
  layout?: RootLayout;
  appVersion?: string;
}
