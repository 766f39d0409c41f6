// The session token kept in the key-value storage.

import type { KeyValueStorage } from "./key-value-storage";

export const SESSION_KEY = "ardoxa.session";

export class SessionToken {
  readonly #storage: KeyValueStorage;

  constructor(storage: KeyValueStorage) {
    this.#storage = storage;
  }

  /** The token stored now, or null. Read at the moment each request is sent. */
  read(): string | null {
    return this.#storage.getItem(SESSION_KEY);
  }

  async store(token: string): Promise<void> {
    this.#storage.setItem(SESSION_KEY, token);
    await this.#flush();
  }

  async remove(): Promise<void> {
    this.#storage.removeItem(SESSION_KEY);
    await this.#flush();
  }

  /**
   * Drops the token only when the storage still holds the one a request was
   * sent with; a token stored since (a new sign-in) stays. True when dropped.
   */
  dropIfStill(sentToken: string): boolean {
    if (this.#storage.getItem(SESSION_KEY) !== sentToken) return false;
    this.#storage.removeItem(SESSION_KEY);
    void this.#flush();
    return true;
  }

  // Persisting pending writes is best effort: the write itself already happened.
  async #flush(): Promise<void> {
    try {
      await this.#storage.flush?.();
    } catch {
      // The write itself was made; persisting it is left to the storage.
    }
  }
}
