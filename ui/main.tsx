// Page entry: mounts the application frame in #root with the build-time
// settings, the domains and the sidebar layout.
import { createRoot } from "react-dom/client";
import { BUILD_API_URL, BUILD_APP_VERSION } from "./build-settings";
import { DesktopChrome } from "./core/desktop/DesktopChrome";
import { Frame } from "./core/frame/Frame";
import { mountPage } from "./core/frame/page-entry";
import { DOMAINS } from "./domains";
import "./styles.css";

mountPage(
  document,
  (root, settings) => createRoot(root).render(<Frame settings={settings} domains={DOMAINS} chrome={DesktopChrome} />),
  {
    apiUrl: BUILD_API_URL,
    layout: "desktop",
    appVersion: BUILD_APP_VERSION,
  },
);
