import { act, cleanup, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { PaletteEntry } from "../frame/domain";
import { renderInFrame, stubFrame } from "../frame/frame-services.fixture";
import { owner } from "../session/profiles.fixture";
import type { EntryClues } from "../sidebar/sidebar-entries";
import { CommandPalette } from "./CommandPalette";

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const clues: EntryClues = {
  tradePack: "CHANTIER",
  profile: owner,
  micro: false,
  einvoiceConnected: false,
  canDownload: true,
};

const entries: PaletteEntry[] = [
  { id: "nouveau-devis", label: "Nouveau devis", offline: true, open: vi.fn() },
  { id: "nouveau-client", label: "Nouveau client", open: vi.fn() },
];

function open(client: Record<string, unknown> = {}, offline = false) {
  const frame = stubFrame(client, { offline, tradePack: "CHANTIER" });
  const onClose = vi.fn();
  const opener = document.createElement("button");
  document.body.append(opener);
  opener.focus();
  const view = renderInFrame(<CommandPalette entries={entries} clues={clues} onClose={onClose} />, frame, "shell");
  return { frame, onClose, opener, view };
}

const options = () => screen.getAllByRole("option");
const selected = () => screen.getAllByRole("option").find((o) => o.getAttribute("aria-selected") === "true");

describe("the command palette", () => {
  it("selects the first row on every change, moves with the arrows up to the ends, holds Tab and opens with Enter", async () => {
    const { frame, onClose } = open();
    const user = userEvent.setup();
    const field = screen.getByRole("combobox", { name: "Rechercher ou aller à" });
    expect(field).toBe(document.activeElement);
    await user.type(field, "nouveau");
    expect(options().map((o) => o.textContent)).toEqual(["Nouveau devis", "Nouveau client"]);
    expect(selected()?.textContent).toBe("Nouveau devis");
    await user.keyboard("{ArrowDown}{ArrowDown}{ArrowDown}");
    expect(selected()?.textContent).toBe("Nouveau client");
    await user.keyboard("{ArrowUp}{ArrowUp}{ArrowUp}");
    expect(selected()?.textContent).toBe("Nouveau devis");
    await user.keyboard("{ArrowDown}");
    await user.type(field, " c");
    expect(selected()?.textContent).toBe("Nouveau client");
    await user.keyboard("{Tab}");
    expect(field).toBe(document.activeElement);
    await user.keyboard("{Enter}");
    expect(onClose).toHaveBeenCalled();
    expect(frame.clearReturns).toHaveBeenCalled();
    expect(entries[1]?.open).toHaveBeenCalledWith(frame);
  });

  it("selects a row under the mouse and opens it on click", async () => {
    const { frame } = open();
    const user = userEvent.setup();
    await user.hover(screen.getByRole("option", { name: "Mes clients" }));
    expect(selected()?.textContent).toBe("Mes clients");
    await user.click(screen.getByRole("option", { name: "Mes clients" }));
    expect(frame.navigate).toHaveBeenCalledWith({ name: "clients", params: {} });
  });

  it("closes on Escape and gives the focus back where it was", async () => {
    const { onClose, opener, view } = open();
    await userEvent.setup().keyboard("{Escape}");
    expect(onClose).toHaveBeenCalled();
    view.unmount();
    expect(document.activeElement).toBe(opener);
  });

  it("searches 300 ms after typing and lists at most 5 items per group, then all the results", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const items = Array.from({ length: 7 }, (_, i) => ({
      id: `c${i}`,
      label: `Client ${i}`,
      detail: "Lyon",
      archived: false,
    }));
    const search = vi.fn(async () => ({ groups: [{ key: "CLIENTS", items }] }));
    const { frame } = open({ search });
    const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime });
    await user.type(screen.getByRole("combobox"), "client");
    expect(screen.getByRole("status").textContent).toBe("Recherche…");
    await act(async () => void vi.advanceTimersByTime(300));
    expect(search).toHaveBeenCalledTimes(1);
    expect(search).toHaveBeenCalledWith("client", expect.any(AbortSignal));
    const group = await screen.findByRole("group", { name: "Clients" });
    expect(group.querySelectorAll("[role=option]")).toHaveLength(5);
    expect(options().at(0)?.textContent).toBe("Nouveau client");
    await user.click(screen.getByRole("option", { name: "Voir tous les résultats" }));
    expect(frame.navigate).toHaveBeenCalledWith({ name: "recherche", params: { q: "client" } });
  });

  it("keeps the row the arrows reached when the search ends without results, and selects the first one when results come", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    let answer: unknown = { groups: [] };
    const search = vi.fn(async () => answer);
    open({ search });
    const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime });
    await user.type(screen.getByRole("combobox"), "nouveau");
    await user.keyboard("{ArrowDown}");
    expect(selected()?.textContent).toBe("Nouveau client");
    await act(async () => void vi.advanceTimersByTime(300));
    expect(search).toHaveBeenCalledTimes(1);
    expect(selected()?.textContent).toBe("Nouveau client");

    answer = {
      groups: [{ key: "CLIENTS", items: [{ id: "c1", label: "Nouveau Monde", detail: "Lyon", archived: false }] }],
    };
    await user.type(screen.getByRole("combobox"), " m");
    await act(async () => void vi.advanceTimersByTime(300));
    await screen.findByRole("group", { name: "Clients" });
    expect(selected()?.textContent).toBe(options().at(0)?.textContent);
  });

  it("offline: only the new quote and the offline screens, and no search", async () => {
    const search = vi.fn();
    open({ search }, true);
    expect(options().map((o) => o.textContent)).toEqual([
      "Nouveau devis",
      "Accueil",
      "Mon planning",
      "Mes chantiers",
      "Mes devis",
      "Me déconnecter",
    ]);
    await userEvent.setup().type(screen.getByRole("combobox"), "léa");
    expect(screen.getByRole("status").textContent).toBe("La recherche demande du réseau.");
    expect(search).not.toHaveBeenCalled();
  });
});
