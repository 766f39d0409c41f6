// The settings menu (view `reglages`).

import { BackHomeButton } from "../frame/BackHomeButton";
import { useFrame } from "../frame/frame-context";
import { SETTINGS_ENTRIES } from "./settings-menu-entries";
import { settingsMenuTexts as t } from "./settings-texts";
import "./settings.css";

export function SettingsMenu() {
  const frame = useFrame();
  const me = frame.profile;
  return (
    <section className="settings-menu">
      <h1 className="page-title">{t.title}</h1>
      <ul className="plain-list plain-list--spaced">
        {SETTINGS_ENTRIES.map((entry) => (
          <li key={entry.id}>
            <button
              type="button"
              className="settings-menu__entry focus-ring"
              disabled={!me}
              onClick={() => {
                if (!me) return;
                frame.navigate(entry.opens(me));
                if (entry.settingsReturn.length > 0) frame.setSettingsReturn(entry.settingsReturn);
              }}
            >
              {entry.label}
            </button>
          </li>
        ))}
      </ul>
      {/* The menu is reached from the sidebar, which leads home; without it, this button does. */}
      <BackHomeButton label={t.back} />
    </section>
  );
}
