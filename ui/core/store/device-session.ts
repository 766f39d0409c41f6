// The device session of one signed-in user: their store, the outbox engine
// that sends its waiting work, and the listeners of the views that show it.
import { ApiError } from "../api/api-error";
import type { DeviceBacking } from "./backing";
import { chooseClockOffset } from "./clock-offset";
import { OutboxEngine } from "./engine";
import type { Clock, WebViewEnvironment } from "./environment";
import { systemClock } from "./environment";
import type { SessionApi } from "./outbox-api";
import { cacheKeys } from "./records";
import { openScope } from "./scopes";
import type { Store } from "./store";
import { createStore } from "./store";
import { isScopeLocked } from "./store-errors";

export interface DeviceSession {
  readonly userId: string;
  readonly store: Store;
  readonly engine: OutboxEngine;
  /** True when the on-device database could not be used and an in-memory store stands in. */
  readonly volatile: boolean;
  readonly closed: boolean;
  /** Adds a listener called at each notification; gives the function that removes it. */
  subscribe(listener: () => void): () => void;
  /** Calls every listener. */
  notify(): void;
  /** Back online: refresh the profile and the clock offset, then resume the outbox. */
  reconnect(): Promise<void>;
  /**
   * Stops the engine, drops the listeners, stops listening to the web view,
   * and closes the store once the engine's pass has settled (its last writes
   * included). Calling it again gives the same closing.
   */
  close(): Promise<void>;
}

export interface OpenDeviceSessionOptions {
  readonly userId: string;
  readonly organizationId: string | null;
  readonly api: SessionApi;
  /** The return to sign-in, when the service rejects the session. */
  readonly onSessionLost: () => void;
  /** Given the profile each time `me` answers during a reconnect. */
  readonly onProfile?: (me: unknown) => void;
  /** The on-device database. */
  readonly backing: DeviceBacking;
  /** The in-memory copy used when the database fails. */
  readonly fallback: DeviceBacking;
  readonly environment: WebViewEnvironment;
  readonly clock?: Clock;
  readonly newId?: () => string;
}

async function openStore(backing: DeviceBacking, options: OpenDeviceSessionOptions, now: number): Promise<Store> {
  const raw = await openScope(backing, options.userId, options.organizationId, now);
  const store = createStore(raw);
  try {
    await store.outbox.recover();
  } catch (failure) {
    store.close();
    throw failure;
  }
  return store;
}

/**
 * Opens the user's scope and store (in memory when the database fails; a
 * locked scope fails with the locked error) and starts the outbox.
 */
export async function openDeviceSession(options: OpenDeviceSessionOptions): Promise<DeviceSession> {
  const clock = options.clock ?? systemClock;
  let store: Store;
  let volatile = false;
  try {
    store = await openStore(options.backing, options, clock.now());
  } catch (failure) {
    if (isScopeLocked(failure)) throw failure;
    store = await openStore(options.fallback, options, clock.now());
    volatile = true;
  }
  const stored = await store.cache.get<number>(cacheKeys.clockOffset).catch(() => undefined);
  return new OpenSession(options, store, volatile, typeof stored?.value === "number" ? stored.value : undefined, clock);
}

class OpenSession implements DeviceSession {
  readonly userId: string;
  readonly engine: OutboxEngine;
  private readonly listeners = new Set<() => void>();
  private readonly unlisten: Array<() => void>;
  private isClosed = false;
  private closing: Promise<void> = Promise.resolve();

  constructor(
    private readonly options: OpenDeviceSessionOptions,
    readonly store: Store,
    readonly volatile: boolean,
    private storedOffset: number | undefined,
    private readonly clock: Clock,
  ) {
    this.userId = options.userId;
    this.engine = new OutboxEngine({
      store,
      api: options.api,
      clockOffset: () => this.clockOffset(),
      onChange: () => this.notify(),
      onSessionLost: () => this.sessionLost(),
      environment: options.environment,
      clock,
      ...(options.newId ? { newId: options.newId } : {}),
    });
    this.unlisten = [
      options.environment.onOnline(() => void this.reconnect()),
      options.environment.onVisible(() => this.engine.kick()),
    ];
    // Keep the client's offset as the last known one now, not only at the first send.
    this.clockOffset();
    this.engine.kick();
  }

  get closed(): boolean {
    return this.isClosed;
  }

  /** The API client's offset when it has one (kept as the last known one), else the stored one. */
  private clockOffset(): number {
    const { offset, store } = chooseClockOffset(this.options.api.clockOffset, this.storedOffset);
    if (store && !this.closed) {
      this.storedOffset = offset;
      void this.store.cache.set(cacheKeys.clockOffset, offset, this.clock.now()).catch(() => undefined);
    }
    return offset;
  }

  private sessionLost(): void {
    if (!this.closed) this.options.onSessionLost();
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => {
      this.listeners.delete(listener);
    };
  }

  notify(): void {
    for (const listener of [...this.listeners]) {
      try {
        listener();
      } catch {
        // a listener's failure is its own
      }
    }
  }

  async reconnect(): Promise<void> {
    if (this.closed) return;
    try {
      const me = await this.options.api.me();
      if (this.closed) return;
      this.clockOffset();
      void this.store.cache.set(cacheKeys.me, me, this.clock.now()).catch(() => undefined);
      this.options.onProfile?.(me);
    } catch (failure) {
      if (failure instanceof ApiError && failure.status === 401) {
        this.sessionLost();
        return;
      }
    }
    if (!this.closed) this.engine.resume();
  }

  close(): Promise<void> {
    if (this.isClosed) return this.closing;
    this.isClosed = true;
    this.closing = this.shutDown();
    return this.closing;
  }

  private async shutDown(): Promise<void> {
    const settled = this.engine.stop();
    this.listeners.clear();
    for (const stop of this.unlisten) stop();
    // A send cancelled here still writes its entry back (to `A_ENVOYER`):
    // closing the store before that would leave it `ENVOI` for every window.
    await settled.catch(() => undefined);
    this.store.close();
  }
}
