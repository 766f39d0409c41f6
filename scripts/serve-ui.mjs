// Serves the built UI (dist/) on 127.0.0.1:1420 with the production policy,
// following the same path rules as the desktop shell: unknown paths give the page.
import { resolve } from "node:path";
import { apiUrl } from "../config/build-settings.mjs";
import { createUiServer } from "./ui-server.mjs";

const root = resolve(process.env.ARDOXA_WEB_DIST || new URL("../dist", import.meta.url).pathname);
const port = Number(process.env.ARDOXA_UI_PORT || 1420);

createUiServer({ roots: [root], apiUrl: apiUrl() }).listen(port, "127.0.0.1", () => {
  console.log(`Interface servie sur http://127.0.0.1:${port}/ (service : ${apiUrl()})`);
});
