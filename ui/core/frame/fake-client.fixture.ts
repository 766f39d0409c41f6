// A stand-in for the API client in the frame's tests: each operation answers
// with its handler, and an operation without one fails as a service that does
// not know it (404), like a domain not built yet.

import { type ApiClient, ApiError } from "../api";
import { owner } from "../session/profiles.fixture";

type Handler = (...args: unknown[]) => unknown;

export interface FakeClient {
  readonly api: ApiClient;
  token: string | null;
  readonly calls: string[];
  handlers: Record<string, Handler>;
  /** Answers the next call of `name` with a 401 that drops the token, as the client does. */
  rejectToken(name: string): void;
}

export function fakeClient(handlers: Record<string, Handler> = {}): FakeClient {
  const listeners = new Set<() => void>();
  const fake: FakeClient = {
    token: "jeton",
    calls: [],
    handlers: { me: () => owner, onboarding: () => ({ completed: true }), logout: () => undefined, ...handlers },
    rejectToken(name) {
      const previous = fake.handlers[name];
      fake.handlers[name] = () => {
        fake.handlers[name] = previous ?? (() => undefined);
        fake.token = null;
        for (const listener of [...listeners]) listener();
        throw new ApiError(401, "SESSION_INVALIDE");
      };
    },
    api: undefined as unknown as ApiClient,
  };
  const own: Record<string | symbol, unknown> = {
    get hasSession() {
      return fake.token !== null;
    },
    clockOffset: undefined,
    onUnauthorized(listener: () => void) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
  (fake as { api: ApiClient }).api = new Proxy(own, {
    get(target, name) {
      if (name in target) return Reflect.get(target, name);
      if (typeof name !== "string" || name === "then") return undefined;
      return async (...args: unknown[]) => {
        fake.calls.push(name);
        if (name === "logout") fake.token = null;
        const handler = fake.handlers[name];
        if (!handler) throw new ApiError(404, "ERREUR");
        return await handler(...args);
      };
    },
  }) as unknown as ApiClient;
  return fake;
}
