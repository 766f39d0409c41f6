// Files saved by the page in the real shell: they land in the user's download
// folder (as the user-dirs configuration names it, or ~/Downloads), never over
// another file, and a desktop notification says where. The notification
// service is a stand-in (python3-dbusmock) on a private session bus.
import assert from "node:assert/strict";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { displayForFile, startProcess, startShellSession, waitFor } from "./harness.mjs";

const display = displayForFile();

/** A private session bus with a stand-in notification service logging its calls. */
async function startNotificationService(dir) {
  const bus = startProcess("dbus-daemon", ["--session", "--nofork", "--print-address=1"]);
  const address = await waitFor(() => bus.output.stdout.split("\n")[0]?.trim() || undefined, {
    what: "the private session bus",
  });
  const log = join(dir, "notifications.log");
  const env = { ...process.env, DBUS_SESSION_BUS_ADDRESS: address };
  const mock = startProcess("/usr/bin/python3", ["-m", "dbusmock", "--template", "notification_daemon", "-l", log], {
    env,
  });
  await waitFor(
    () => {
      const probe = startProcess(
        "gdbus",
        [
          "call",
          "--session",
          "--dest",
          "org.freedesktop.Notifications",
          "--object-path",
          "/org/freedesktop/Notifications",
          "--method",
          "org.freedesktop.Notifications.GetServerInformation",
        ],
        { env },
      );
      return probe.exited.then(({ code }) => code === 0);
    },
    { what: "the stand-in notification service" },
  );
  return {
    address,
    /** Makes the service say the user chose `action` on notification `id`. */
    async invoke(id, action) {
      const call = startProcess(
        "gdbus",
        [
          "call",
          "--session",
          "--dest",
          "org.freedesktop.Notifications",
          "--object-path",
          "/org/freedesktop/Notifications",
          "--method",
          "org.freedesktop.DBus.Mock.EmitSignal",
          "org.freedesktop.Notifications",
          "ActionInvoked",
          "us",
          `[<uint32 ${id}>, <'${action}'>]`,
        ],
        { env },
      );
      const { code } = await call.exited;
      assert.equal(code, 0, call.output.stderr);
    },
    /** The Notify calls received so far, as logged (one entry per call, line breaks of the body kept). */
    notices: () => {
      try {
        return readFileSync(log, "utf8")
          .split(/^(?=\d+\.\d+ )/m)
          .filter((entry) => / Notify /.test(entry));
      } catch {
        return [];
      }
    },
    async stop() {
      await mock.stop();
      await bus.stop();
    },
  };
}

/** Saves bytes from the page the way the interface's saver does: an object address and a download link. */
function saveFromPage(session, name, text) {
  return session.executeScript(
    (fileName, content) => {
      const url = URL.createObjectURL(new Blob([content], { type: "application/pdf" }));
      const link = document.createElement("a");
      link.href = url;
      link.download = fileName;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 10000);
    },
    [name, text],
  );
}

/** What the user sees in the home folder (caches of the libraries are hidden folders). */
const visibleIn = (dir) => filesIn(dir).filter((name) => !name.startsWith("."));

const filesIn = (dir) => {
  try {
    return readdirSync(dir).sort();
  } catch {
    return [];
  }
};

describe("downloads in the shell", () => {
  let work;
  let notifications;
  before(async () => {
    work = mkdtempSync(join(tmpdir(), "ardoxa-downloads-"));
    notifications = await startNotificationService(work);
  });
  after(async () => {
    await notifications?.stop();
    if (work) rmSync(work, { recursive: true, force: true });
  });

  test("the configured folder gets x.pdf then x (2).pdf, each with its bytes, and a notice for each", async () => {
    const home = join(work, "home-configured");
    const config = join(work, "config");
    const saved = join(work, "Mes téléchargements");
    mkdirSync(home, { recursive: true });
    mkdirSync(config, { recursive: true });
    writeFileSync(join(config, "user-dirs.dirs"), `XDG_DOWNLOAD_DIR="${saved}"\n`);
    // The file manager is a stand-in that writes down the folder it is asked to open.
    const opened = join(work, "opened-folder.txt");
    const data = join(work, "data");
    mkdirSync(join(data, "applications"), { recursive: true });
    writeFileSync(
      join(data, "applications", "folder-probe.desktop"),
      `[Desktop Entry]\nType=Application\nName=Folder probe\nExec=sh -c 'echo "$1" > ${opened}' sh %u\nMimeType=inode/directory;\n`,
    );
    writeFileSync(join(config, "mimeapps.list"), "[Default Applications]\ninode/directory=folder-probe.desktop\n");
    const session = await startShellSession({
      display: display.display,
      env: {
        HOME: home,
        XDG_CONFIG_HOME: config,
        XDG_DATA_HOME: data,
        DBUS_SESSION_BUS_ADDRESS: notifications.address,
      },
    });
    try {
      await saveFromPage(session, "x.pdf", "%PDF-first");
      await waitFor(() => filesIn(saved).length === 1 && readFileSync(join(saved, "x.pdf"), "utf8") === "%PDF-first", {
        what: "x.pdf",
      });
      await saveFromPage(session, "x.pdf", "%PDF-second");
      await saveFromPage(session, "../../../évasion.pdf", "%PDF-third");
      await waitFor(() => filesIn(saved).length === 3, { what: "three files" });
      await waitFor(() => notifications.notices().length >= 3, { what: "three notices" });
      assert.deepEqual(filesIn(saved), ["x (2).pdf", "x.pdf", "évasion.pdf"]);
      assert.equal(readFileSync(join(saved, "x.pdf"), "utf8"), "%PDF-first");
      assert.equal(readFileSync(join(saved, "x (2).pdf"), "utf8"), "%PDF-second");
      assert.equal(readFileSync(join(saved, "évasion.pdf"), "utf8"), "%PDF-third");
      assert.deepEqual(visibleIn(home), [], "nothing in the home folder");

      const notices = notifications.notices();
      assert.equal(notices.length, 3);
      for (const [notice, name] of notices.map((n, i) => [n, ["x.pdf", "x (2).pdf", "évasion.pdf"][i]])) {
        assert.match(notice, /"Fichier enregistré"/);
        assert.ok(notice.includes(name) && notice.includes(saved), notice);
        assert.match(notice, /"open-folder", "Ouvrir le dossier"/);
      }
      assert.deepEqual(await session.pageProblems(), []);
      // "Ouvrir le dossier" on the second notice opens the download folder.
      await notifications.invoke(2, "open-folder");
      await waitFor(() => existsSync(opened) && readFileSync(opened, "utf8").trim() !== "", {
        what: "the folder opened",
      });
      const target = readFileSync(opened, "utf8").trim();
      assert.equal(target.startsWith("/") ? target : decodeURIComponent(new URL(target).pathname), saved);
      const printed = session.driver.process.output.stdout;
      assert.ok(printed.includes(`Fichier enregistré : ${join(saved, "x (2).pdf")}`), printed);
    } finally {
      await session.close();
    }
  });

  test("with no folder configured the file lands in ~/Downloads, not in the home folder", async () => {
    const home = join(work, "home-plain");
    const config = join(work, "config-empty");
    mkdirSync(home, { recursive: true });
    mkdirSync(config, { recursive: true });
    const session = await startShellSession({
      display: display.display,
      env: { HOME: home, XDG_CONFIG_HOME: config, DBUS_SESSION_BUS_ADDRESS: notifications.address },
    });
    try {
      await saveFromPage(session, "Dossier - Martin.zip", "PK");
      await waitFor(() => filesIn(join(home, "Downloads")).length === 1, { what: "the file in ~/Downloads" });
      assert.deepEqual(filesIn(join(home, "Downloads")), ["Dossier - Martin.zip"]);
      assert.deepEqual(visibleIn(home), ["Downloads"]);
    } finally {
      await session.close();
    }
  });

  test("a download cut off midway leaves no file and says so", async () => {
    const home = join(work, "home-failing");
    const config = join(work, "config-failing");
    const saved = join(work, "failing");
    mkdirSync(home, { recursive: true });
    mkdirSync(config, { recursive: true });
    writeFileSync(join(config, "user-dirs.dirs"), `XDG_DOWNLOAD_DIR="${saved}"\n`);
    // A file announced at 200 000 bytes whose connection breaks after 4 096.
    const server = createServer((request, response) => {
      response.writeHead(200, {
        "content-type": "application/pdf",
        "content-length": "200000",
        "content-disposition": 'attachment; filename="partiel.pdf"',
      });
      response.write(Buffer.alloc(4096, 37));
      setTimeout(() => request.socket.destroy(), 300);
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    const before = notifications.notices().length;
    const session = await startShellSession({
      display: display.display,
      env: { HOME: home, XDG_CONFIG_HOME: config, DBUS_SESSION_BUS_ADDRESS: notifications.address },
    });
    try {
      await session.executeScript(
        (address) => {
          const link = document.createElement("a");
          link.href = address;
          document.body.append(link);
          link.click();
          link.remove();
        },
        [`http://127.0.0.1:${server.address().port}/partiel.pdf`],
      );
      await waitFor(() => notifications.notices().length > before, { what: "the failure notice" });
      const notice = notifications.notices().at(-1);
      assert.match(notice, /"Fichier non enregistré"/);
      assert.ok(notice.includes("partiel.pdf"), notice);
      assert.doesNotMatch(notice, /Ouvrir le dossier/);
      assert.deepEqual(filesIn(saved), [], "no partial file");
    } finally {
      await session.close();
      server.close();
    }
  });
});
