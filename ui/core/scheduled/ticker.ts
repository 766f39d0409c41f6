// A repeating timer that can be started and stopped any number of times;
// starting a running ticker or stopping a stopped one does nothing.

export interface Ticker {
  start(): void;
  stop(): void;
  readonly active: boolean;
}

export function createTicker(onTick: () => void, periodMs: number): Ticker {
  let handle: ReturnType<typeof setInterval> | null = null;
  return {
    start() {
      if (handle === null) handle = setInterval(onTick, periodMs);
    },
    stop() {
      if (handle !== null) clearInterval(handle);
      handle = null;
    },
    get active() {
      return handle !== null;
    },
  };
}
