// The host's key-value storage: where the client keeps the session token and
// the frame a few remembered choices (the web view's persistent storage by default).

/** Key-value storage holding the session token; `flush` persists pending writes. */
export interface KeyValueStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
  flush?(): void | Promise<void>;
}
