// Per-key chaining: work on one key waits for the previous work on the same
// key to finish (whatever its outcome); different keys run independently.

export class KeyChain {
  private readonly tails = new Map<string, Promise<unknown>>();

  run<R>(keys: string | readonly string[], work: () => Promise<R>): Promise<R> {
    const list = typeof keys === "string" ? [keys] : [...new Set(keys)];
    const before = list.map((key) => this.tails.get(key)).filter((tail) => tail !== undefined);
    const result = Promise.allSettled(before).then(work);
    const tail = result.then(
      () => undefined,
      () => undefined,
    );
    for (const key of list) this.tails.set(key, tail);
    void tail.then(() => {
      for (const key of list) if (this.tails.get(key) === tail) this.tails.delete(key);
    });
    return result;
  }
}
