// @vitest-environment node
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "./api-error";
import { ApiClient } from "./client";
import { type LocalService, memoryStorage, sendJson, startLocalService } from "./local-test-service";
import { SESSION_KEY } from "./session-token";

let service: LocalService;
beforeAll(async () => {
  service = await startLocalService();
});
afterAll(() => service.close());
beforeEach(() => service.answer((_request, response) => sendJson(response, 200, {})));

const DEVICE_NOW = Date.parse("2030-01-01T10:00:00.000Z");

// A time limit far above any answer of the local test service, unless a test sets its own.
function clientWith(token?: string, limitMs = 10_000) {
  const storage = memoryStorage(token === undefined ? {} : { [SESSION_KEY]: token });
  const client = new ApiClient(service.baseUrl, storage, { now: () => DEVICE_NOW, adjustTimeLimit: () => limitMs });
  return { client, storage };
}

async function failureOf(promise: Promise<unknown>): Promise<ApiError> {
  const outcome = await promise.then(
    () => undefined,
    (error: unknown) => error,
  );
  expect(outcome).toBeInstanceOf(ApiError);
  return outcome as ApiError;
}

/** A port on which nothing listens. */
async function deadAddress(): Promise<string> {
  const closed = await startLocalService();
  await closed.close();
  return closed.baseUrl;
}

describe("JSON call", () => {
  it("sends the bearer token and a JSON body, reads the result and the clock offset", async () => {
    service.answer((_request, response) =>
      sendJson(response, 200, { id: "q1", serverTime: "2030-01-01T10:00:05.000Z" }),
    );
    const { client } = clientWith("tok-1");
    expect(client.clockOffset).toBeUndefined();

    const result = await client.signAndStamp("q1", { updatedAt: "2030-01-01T09:00:00Z", totalTtcCents: 12000 });

    expect(result).toEqual({ id: "q1", serverTime: "2030-01-01T10:00:05.000Z" });
    const [request] = service.received;
    expect(request?.headers.authorization).toBe("Bearer tok-1");
    expect(request?.headers["content-type"]).toBe("application/json");
    expect(JSON.parse(request?.body.toString() ?? "")).toEqual({
      updatedAt: "2030-01-01T09:00:00Z",
      totalTtcCents: 12000,
    });
    expect(client.clockOffset).toBe(5000);
    expect(client.serviceTime(DEVICE_NOW + 1000)).toBe("2030-01-01T10:00:06.000Z");
  });

  it("sends neither authorization nor content type without token and body; an empty object as {}", async () => {
    const { client } = clientWith();
    await client.me();
    await client.disable("u1");
    const [get, post] = service.received;
    expect(get?.headers.authorization).toBeUndefined();
    expect(get?.headers["content-type"]).toBeUndefined();
    expect(get?.body.length).toBe(0);
    expect(post?.body.toString()).toBe("{}");
  });

  it("gives an empty result on 204 and leaves the clock offset alone", async () => {
    const { client } = clientWith();
    service.answer((_request, response) => sendJson(response, 200, { serverTime: "2030-01-01T09:59:58.000Z" }));
    await client.home();
    service.answer((_request, response) => response.writeHead(204).end());
    expect(await client.discardQuote("q1")).toBeUndefined();
    expect(client.clockOffset).toBe(-2000);
  });

  it("reads an unreadable success body as an empty object and keeps the offset", async () => {
    const { client } = clientWith();
    service.answer((_request, response) => response.writeHead(200, { "content-type": "text/html" }).end("<p>ok</p>"));
    expect(await client.home()).toEqual({});
    expect(client.clockOffset).toBeUndefined();
  });

  it("takes a list operation's result from its member", async () => {
    service.answer((_request, response) => sendJson(response, 200, { quotes: [{ id: "q1" }], serverTime: "x" }));
    const { client } = clientWith();
    expect(await client.quotes()).toEqual([{ id: "q1" }]);
    expect(client.clockOffset).toBeUndefined();
  });

  it.each([
    { label: "a bare list", body: [{ id: "u1" }], expected: [{ id: "u1" }] },
    { label: "its member", body: { members: [{ id: "u2" }] }, expected: [{ id: "u2" }] },
    { label: "neither", body: { other: 1 }, expected: [] },
  ])("takes the team from $label", async ({ body, expected }) => {
    service.answer((_request, response) => sendJson(response, 200, body));
    expect(await clientWith().client.team()).toEqual(expected);
  });

  it.each([
    { answer: { status: 400, body: '{"error":"PAS_UN_BROUILLON"}' }, status: 400, code: "PAS_UN_BROUILLON" },
    { answer: { status: 409, body: '{"message":"no code"}' }, status: 409, code: "ERREUR" },
    { answer: { status: 502, body: "Bad gateway" }, status: 502, code: "ERREUR" },
    { answer: { status: 404, body: "" }, status: 404, code: "ERREUR" },
  ])("fails with status $status and code $code", async ({ answer, status, code }) => {
    service.answer((_request, response) => response.writeHead(answer.status).end(answer.body));
    const error = await failureOf(clientWith().client.quote("q1"));
    expect({ status: error.status, code: error.code, message: error.message }).toEqual({ status, code, message: code });
    expect(error.retryAfterMs).toBeUndefined();
  });

  it.each([
    { retryAfter: "30", expected: 30000 },
    { retryAfter: "Wed, 21 Oct 2015 07:28:00 GMT", expected: undefined },
    { retryAfter: "0", expected: undefined },
    { retryAfter: undefined, expected: undefined },
  ])("reads retry-after $retryAfter on a 429 as $expected", async ({ retryAfter, expected }) => {
    service.answer((_request, response) =>
      sendJson(
        response,
        429,
        { error: "TROP_D_ESSAIS" },
        retryAfter === undefined ? {} : { "retry-after": retryAfter },
      ),
    );
    const error = await failureOf(clientWith().client.requestCode({ email: "a@b.fr" }));
    expect(error.status).toBe(429);
    expect(error.code).toBe("TROP_D_ESSAIS");
    expect(error.retryAfterMs).toBe(expected);
  });
});

describe("no answer", () => {
  it("sends nothing when the cancel signal is already cancelled", async () => {
    service.answer((_request, response) => sendJson(response, 200, {}));
    const cancelled = AbortSignal.abort();
    const error = await failureOf(clientWith("tok").client.search("plomberie", cancelled));
    expect([error.status, error.code]).toEqual([0, "ARRETE"]);
    expect(service.received).toHaveLength(0);
  });

  it("gives ARRETE when the caller cancels while waiting", async () => {
    service.answer(() => {});
    const controller = new AbortController();
    const { client } = clientWith(undefined, 60_000);
    const pending = client.search("plomberie", controller.signal);
    await until(() => service.received.length === 1);
    controller.abort();
    const error = await failureOf(pending);
    expect([error.status, error.code]).toEqual([0, "ARRETE"]);
  });

  it("gives RESEAU when no headers arrive within the time limit", async () => {
    service.answer(() => {});
    const error = await failureOf(clientWith(undefined, 50).client.me());
    expect([error.status, error.code]).toEqual([0, "RESEAU"]);
  });

  it("does not limit the reading of the body once the headers arrived", async () => {
    service.answer((_request, response) => {
      response.writeHead(200, { "content-type": "application/json" });
      response.write('{"slow":');
      setTimeout(() => response.end("true}"), 1500);
    });
    expect(await clientWith(undefined, 1000).client.me()).toEqual({ slow: true });
  });

  it("gives RESEAU when nothing listens", async () => {
    const client = new ApiClient(await deadAddress(), memoryStorage());
    const error = await failureOf(client.home());
    expect([error.status, error.code]).toEqual([0, "RESEAU"]);
  });
});

describe("401", () => {
  it("drops the token in use and calls the listeners in order, before the caller sees the failure", async () => {
    service.answer((_request, response) => sendJson(response, 401, { error: "SESSION" }));
    const { client, storage } = clientWith("tok-1");
    const events: string[] = [];
    client.onUnauthorized(() => events.push(`first:${storage.getItem(SESSION_KEY)}`));
    const removed = client.onUnauthorized(() => events.push("removed"));
    client.onUnauthorized(() => events.push("second"));
    removed();

    const error = await failureOf(client.team().finally(() => events.push("failed")));

    expect([error.status, error.code]).toEqual([401, "SESSION"]);
    expect(events).toEqual(["first:null", "second", "failed"]);
    expect(client.hasSession).toBe(false);
  });

  it.each<[string, (client: ApiClient) => Promise<unknown>]>([
    ["a JSON call", (client) => client.team()],
    ["a file read", (client) => client.quotePdf("q1")],
  ])("%s still fails with its ApiError when a listener throws; the fault goes to the console", async (_, call) => {
    service.answer((_request, response) => sendJson(response, 401, { error: "SESSION" }));
    const { client } = clientWith("tok-1");
    const fault = new Error("listener broke");
    const consoleError = vi.spyOn(console, "error").mockImplementation(() => undefined);
    let after = 0;
    client.onUnauthorized(() => {
      throw fault;
    });
    client.onUnauthorized(() => after++);

    const error = await failureOf(call(client));

    expect(error.status).toBe(401);
    expect(after).toBe(1);
    expect(consoleError).toHaveBeenCalledWith(fault);
  });

  it("changes nothing when it answers a request sent with an older token", async () => {
    const { client, storage } = clientWith("old");
    let respond: () => void = () => {};
    service.answer((_request, response) => {
      respond = () => sendJson(response, 401, { error: "SESSION" });
    });
    let called = 0;
    client.onUnauthorized(() => called++);
    const pending = client.me();
    await until(() => service.received.length === 1);
    storage.setItem(SESSION_KEY, "new");
    respond();

    expect((await failureOf(pending)).status).toBe(401);
    expect(storage.getItem(SESSION_KEY)).toBe("new");
    expect(called).toBe(0);
  });

  it("calls no listener when the request carried no token", async () => {
    service.answer((_request, response) => sendJson(response, 401, {}));
    const { client } = clientWith();
    let called = 0;
    client.onUnauthorized(() => called++);
    expect((await failureOf(client.verifyCode({ email: "a@b.fr", code: "123456" }))).status).toBe(401);
    expect(called).toBe(0);
  });

  it("applies to file reads and uploads too", async () => {
    service.answer((_request, response) => sendJson(response, 401, {}));
    const { client, storage } = clientWith("tok");
    expect((await failureOf(client.quotePdf("q1"))).status).toBe(401);
    expect(storage.getItem(SESSION_KEY)).toBeNull();
    storage.setItem(SESSION_KEY, "tok-2");
    expect((await failureOf(client.dictateAudio({ audio: new Blob(["a"]), seconds: 1 }))).status).toBe(401);
    expect(storage.getItem(SESSION_KEY)).toBeNull();
  });
});

describe("session token", () => {
  it.each([
    { name: "verifyCode", call: (c: ApiClient) => c.verifyCode({ email: "a@b.fr", code: "123456" }) },
    { name: "pair", call: (c: ApiClient) => c.pair({ code: "ABCD-1234" }) },
  ])("$name stores the returned token and returns nothing", async ({ call }) => {
    service.answer((_request, response) =>
      sendJson(response, 200, { token: "fresh", expiresAt: "2030-02-01T00:00:00Z" }),
    );
    const { client, storage } = clientWith();
    expect(await call(client)).toBeUndefined();
    expect(storage.getItem(SESSION_KEY)).toBe("fresh");
    expect(client.hasSession).toBe(true);
  });

  it("refuses a sign-in answer that brings no token", async () => {
    service.answer((_request, response) => sendJson(response, 200, {}));
    const { client } = clientWith();
    expect((await failureOf(client.pair({ code: "X" }))).code).toBe("ERREUR");
    expect(client.hasSession).toBe(false);
  });

  it("logout removes the token when it succeeds", async () => {
    service.answer((_request, response) => response.writeHead(204).end());
    const { client, storage } = clientWith("tok");
    await client.logout();
    expect(service.received[0]?.body.toString()).toBe("{}");
    expect(storage.getItem(SESSION_KEY)).toBeNull();
  });

  it("logout offline removes the token, then reports RESEAU", async () => {
    const storage = memoryStorage({ [SESSION_KEY]: "tok" });
    const client = new ApiClient(await deadAddress(), storage);
    const error = await failureOf(client.logout());
    expect([error.status, error.code]).toEqual([0, "RESEAU"]);
    expect(storage.getItem(SESSION_KEY)).toBeNull();
  });
});

describe("file read", () => {
  it("gives the bytes with their media type", async () => {
    service.answer((_request, response) =>
      response.writeHead(200, { "content-type": "application/pdf" }).end("%PDF-1.7"),
    );
    const pdf = await clientWith().client.quotePdf("q1");
    expect(pdf?.type).toBe("application/pdf");
    expect(await pdf?.text()).toBe("%PDF-1.7");
  });

  it.each([
    { status: 404, quotePdf: "empty", reportContent: "empty" },
    { status: 409, quotePdf: "empty", reportContent: "empty" },
    { status: 410, quotePdf: "ERREUR", reportContent: "empty" },
    { status: 500, quotePdf: "ERREUR", reportContent: "ERREUR" },
    { status: 429, quotePdf: "ERREUR", reportContent: "ERREUR" },
  ])("on $status: quotePdf $quotePdf, reportContent $reportContent", async ({ status, ...expected }) => {
    service.answer((_request, response) =>
      sendJson(response, status, { error: "FICHIER_ABSENT" }, { "retry-after": "30" }),
    );
    const { client } = clientWith();
    const outcome = async (read: Promise<Blob | null>) => {
      try {
        return (await read) === null ? "empty" : "bytes";
      } catch (error) {
        expect((error as ApiError).status).toBe(status);
        expect((error as ApiError).retryAfterMs).toBeUndefined();
        return (error as ApiError).code;
      }
    };
    expect(await outcome(client.quotePdf("q1"))).toBe(expected.quotePdf);
    expect(await outcome(client.reportContent("m1", "r1"))).toBe(expected.reportContent);
  });
});

describe("uploads", () => {
  it("sendReport sends the report's bytes and headers, and leaves the offset alone", async () => {
    service.answer((_request, response) => sendJson(response, 200, { id: "r1", serverTime: "2031-01-01T00:00:00Z" }));
    const { client } = clientWith("tok");
    const content = new Blob([new Uint8Array([1, 2, 3])], { type: "audio/webm;codecs=opus" });
    await client.sendReport("m1", { id: "rep-1", content, capturedAt: "2030-01-01T09:00:00.000Z", durationMs: 4200 });
    await client.sendReport("m1", {
      id: "rep-2",
      content: new Blob(["x"]),
      capturedAt: "2030-01-01T09:01:00.000Z",
      durationMs: null,
    });

    const [audio, photo] = service.received;
    expect(audio?.method).toBe("POST");
    expect(audio?.url).toBe("/missions/m1/reports");
    expect([...(audio?.body ?? [])]).toEqual([1, 2, 3]);
    expect(audio?.headers).toMatchObject({
      authorization: "Bearer tok",
      "content-type": "audio/webm;codecs=opus",
      "x-report-id": "rep-1",
      "x-captured-at": "2030-01-01T09:00:00.000Z",
      "x-duration-ms": "4200",
    });
    expect(photo?.headers["content-type"]).toBe("application/octet-stream");
    expect(photo?.headers["x-duration-ms"]).toBeUndefined();
    expect(client.clockOffset).toBeUndefined();
  });

  it("sendReport is cancellable and reads retry-after; a PDF upload does not", async () => {
    service.answer((_request, response) =>
      sendJson(response, 429, { error: "TROP_D_ENVOIS" }, { "retry-after": "30" }),
    );
    const { client } = clientWith();
    const report = { id: "r", content: new Blob(["x"]), capturedAt: "2030-01-01T09:00:00Z", durationMs: null };
    expect((await failureOf(client.sendReport("m1", report))).retryAfterMs).toBe(30000);
    expect((await failureOf(client.proposeMemory(new Blob(["%PDF"])))).retryAfterMs).toBeUndefined();
    expect((await failureOf(client.sendReport("m1", report, AbortSignal.abort()))).code).toBe("ARRETE");
    expect(service.received).toHaveLength(2);
  });

  it("importDocument sends the PDF with its title URL-encoded and the client only when chosen", async () => {
    const { client } = clientWith();
    await client.importDocument(new Blob(["%PDF-1.4"]), { title: "Contrat d'entretien 2030 / été", clientId: "c1" });
    await client.importDocument(new Blob(["%PDF-1.4"]), { title: "Bon", clientId: null });
    const [withClient, without] = service.received;
    expect(withClient?.url).toBe("/documents");
    expect(withClient?.body.toString()).toBe("%PDF-1.4");
    expect(withClient?.headers).toMatchObject({
      "content-type": "application/pdf",
      "x-document-title": "Contrat%20d'entretien%202030%20%2F%20%C3%A9t%C3%A9",
      "x-client-id": "c1",
    });
    expect(without?.headers["x-client-id"]).toBeUndefined();
  });

  it("dictateAudio sends the recording's type and length, without time limit", async () => {
    service.answer((request, response) => {
      const delay = request.url.includes("suggestionId") ? 150 : 0;
      setTimeout(() => sendJson(response, 200, { quoteId: "q9" }), delay);
    });
    const { client } = clientWith(undefined, 50);
    const result = await client.dictateAudio({ audio: new Blob(["ogg"], { type: "audio/ogg" }), seconds: 150 }, "s 1");
    await client.dictateAudio({ audio: new Blob(["raw"]), seconds: 1 });

    expect(result).toEqual({ quoteId: "q9" });
    const [withType, withoutType] = service.received;
    expect(withType?.url).toBe("/quotes/dictation/audio?suggestionId=s%201");
    expect(withType?.headers).toMatchObject({ "content-type": "audio/ogg", "x-audio-seconds": "150" });
    expect(withoutType?.url).toBe("/quotes/dictation/audio");
    expect(withoutType?.headers["content-type"]).toBe("audio/webm");
  });

  it("dictateAudio reports a refusal with its code and a dead service as RESEAU", async () => {
    service.answer((_request, response) =>
      sendJson(response, 429, { error: "DICTEE_EN_PAUSE" }, { "retry-after": "30" }),
    );
    const refused = await failureOf(clientWith().client.dictateAudio({ audio: new Blob(["a"]), seconds: 2 }));
    expect([refused.status, refused.code, refused.retryAfterMs]).toEqual([429, "DICTEE_EN_PAUSE", undefined]);

    const dead = new ApiClient(await deadAddress(), memoryStorage());
    const error = await failureOf(dead.dictateAudio({ audio: new Blob(["a"]), seconds: 2 }));
    expect([error.status, error.code]).toEqual([0, "RESEAU"]);
  });
});

async function until(condition: () => boolean): Promise<void> {
  while (!condition()) await new Promise((resolve) => setTimeout(resolve, 5));
}
