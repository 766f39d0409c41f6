// The API client: the one way the user interface reaches the Ardoxa service.
//
// A view never builds a request. It calls the operation by its name on the one
// client the frame created, and awaits the result:
//
//   const quote = await client.quote(quoteId);
//   await client.signAndStamp(quoteId, { updatedAt, totalTtcCents });
//   const pdf = await client.quotePdf(quoteId); // a Blob, or null when there is none
//
// Path values come first, then the body (one object holding the fields the
// service expects), then the cancel signal where the operation takes one. Every
// failure is an `ApiError`; `errorMessage(failure, context)` turns it into the
// sentence to show. The operations are declared in operations/ (one line each:
// method, path, body, time limit) and sent by the transport of their kind
// (transports/).

import { ApiError, UNREADABLE_FAILURE } from "./api-error";
import { offsetFromResult, serviceTimeOf } from "./clock-offset";
import type { AnyDeclaration, JsonRequest } from "./declare";
import type { KeyValueStorage } from "./key-value-storage";
import { type OperationMethods, operations } from "./operations";
import { SessionToken } from "./session-token";
import { fileRead } from "./transports/file-read";
import { jsonCall } from "./transports/json-call";
import type { TransportContext } from "./transports/send";
import { binaryUpload, dictationUpload, pdfUpload } from "./transports/uploads";

export interface ApiClientOptions {
  /** The device clock in milliseconds; `Date.now` by default. */
  readonly now?: () => number;
  /** Maps each declared time limit to the one applied. For tests, which cannot wait two minutes. */
  readonly adjustTimeLimit?: (declaredMs: number) => number;
}

type UnauthorizedListener = () => void;

class Client {
  readonly #token: SessionToken;
  readonly #now: () => number;
  readonly #listeners = new Set<UnauthorizedListener>();
  readonly #transport: TransportContext;
  #clockOffset: number | undefined;

  constructor(baseUrl: string, storage: KeyValueStorage = globalThis.localStorage, options: ApiClientOptions = {}) {
    this.#token = new SessionToken(storage);
    this.#now = options.now ?? Date.now;
    this.#transport = {
      baseUrl,
      token: this.#token,
      tokenDropped: () => {
        for (const listener of [...this.#listeners]) {
          try {
            listener();
          } catch (failure) {
            // A listener's fault is a programming error: it must neither stop the
            // other listeners nor replace the caller's ApiError.
            console.error(failure);
          }
        }
      },
      noteResult: (result) => {
        const offset = offsetFromResult(result, this.#now());
        if (offset !== undefined) this.#clockOffset = offset;
      },
      timeLimit: options.adjustTimeLimit ?? ((declaredMs) => declaredMs),
    };
  }

  /** True when a session token is stored. */
  get hasSession(): boolean {
    return this.#token.read() !== null;
  }

  /** Milliseconds to add to the device clock to get the service's; undefined until an answer carried `serverTime`. */
  get clockOffset(): number | undefined {
    return this.#clockOffset;
  }

  /** A device time (now by default) in the service's time, as an ISO 8601 date-time in UTC. */
  serviceTime(deviceMs: number = this.#now()): string {
    return serviceTimeOf(deviceMs, this.#clockOffset);
  }

  /** Calls the listener each time the stored token is dropped after a 401; returns the function that removes it. */
  onUnauthorized(listener: UnauthorizedListener): () => void {
    this.#listeners.add(listener);
    return () => {
      this.#listeners.delete(listener);
    };
  }

  async #run(declaration: AnyDeclaration, args: unknown[]): Promise<unknown> {
    const transport = this.#transport;
    switch (declaration.kind) {
      case "json":
        return this.#jsonWithSession(declaration.plan(...args) as JsonRequest<unknown>);
      case "file":
        return fileRead(transport, declaration.plan(...args) as Parameters<typeof fileRead>[1]);
      case "pdfUpload":
        return pdfUpload(transport, declaration.plan(...args) as Parameters<typeof pdfUpload>[1]);
      case "binaryUpload":
        return binaryUpload(transport, declaration.plan(...args) as Parameters<typeof binaryUpload>[1]);
      case "dictationUpload":
        return dictationUpload(transport, declaration.plan(...args) as Parameters<typeof dictationUpload>[1]);
    }
  }

  async #jsonWithSession(request: JsonRequest<unknown>): Promise<unknown> {
    if (request.session === "remove") {
      try {
        return await jsonCall(this.#transport, request);
      } finally {
        await this.#token.remove();
      }
    }
    const result = await jsonCall(this.#transport, request);
    if (request.session !== "store") return result;
    const token = (result as { token?: unknown } | undefined)?.token;
    // A success that brings no token is no session: the sign-in did not happen.
    if (typeof token !== "string" || token === "") throw new ApiError(200, UNREADABLE_FAILURE);
    await this.#token.store(token);
    return undefined;
  }

  static {
    for (const [name, declaration] of Object.entries(operations)) {
      if (name in Client.prototype) throw new Error(`Operation ${name} hides a member of the client`);
      Object.defineProperty(Client.prototype, name, {
        value(this: Client, ...args: unknown[]) {
          return this.#run(declaration as AnyDeclaration, args);
        },
      });
    }
  }
}

/** The client's own members and one method per service operation. */
export type ApiClient = Client & OperationMethods;

export const ApiClient = Client as unknown as {
  new (baseUrl: string, storage?: KeyValueStorage, options?: ApiClientOptions): ApiClient;
  readonly prototype: ApiClient;
};
