// Starts a fresh development service for one test: a free loopback port and
// a new data directory, removed afterwards. It can be stopped and restarted
// on the same port and data.
import { type ChildProcess, spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { freePort, portInUse } from "./loopback-ports.mjs";

export const SERVICE_BINARY = resolve(process.env.ARDOXA_DEVSERVICE || "build/service/ardoxa-devservice");

export class DevService {
  readonly dataDir = mkdtempSync(join(tmpdir(), "ardoxa-e2e-"));
  private child?: ChildProcess;
  output = "";

  private constructor(
    readonly port: number,
    private readonly seed: "demo" | "none",
  ) {}

  static async start(seed: "demo" | "none" = "none"): Promise<DevService> {
    const service = new DevService(await freePort(), seed);
    await service.start();
    return service;
  }

  get url(): string {
    return `http://127.0.0.1:${this.port}`;
  }

  async start(): Promise<void> {
    const child = spawn(SERVICE_BINARY, ["--port", String(this.port), "--data", this.dataDir, "--seed", this.seed], {
      stdio: ["ignore", "pipe", "pipe"],
    });
    this.child = child;
    child.stdout?.on("data", (d) => {
      this.output += d;
    });
    child.stderr?.on("data", (d) => {
      this.output += d;
    });
    for (let i = 0; i < 200; i++) {
      if (child.exitCode !== null) throw new Error(`le service s'est arrêté :\n${this.output}`);
      if (await portInUse(this.port)) return;
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error(`le service ne répond pas sur ${this.url}`);
  }

  async stop(): Promise<void> {
    const child = this.child;
    this.child = undefined;
    if (!child || child.exitCode !== null) return;
    const exited = new Promise((r) => child.once("exit", r));
    child.kill("SIGTERM");
    await exited;
  }

  /** Calls a development-only endpoint or an operation directly. */
  async request(method: string, path: string, body?: unknown, token?: string): Promise<Response> {
    const headers: Record<string, string> = {};
    if (body !== undefined) headers["content-type"] = "application/json";
    if (token) headers.authorization = `Bearer ${token}`;
    return fetch(this.url + path, { method, headers, body: body === undefined ? undefined : JSON.stringify(body) });
  }

  async dispose(): Promise<void> {
    await this.stop();
    rmSync(this.dataDir, { recursive: true, force: true });
  }
}
