// The settings the page hands to the frame once, at mount.

import type { KeyValueStorage } from "../api/key-value-storage";
import type { DeviceStorage } from "../store";

export type { KeyValueStorage } from "../api/key-value-storage";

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
