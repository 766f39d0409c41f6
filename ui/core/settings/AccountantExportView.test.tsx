import { act, cleanup, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../api";
import { renderInFrame, stubFrame } from "../frame/frame-services.fixture";
import { AccountantExportView } from "./AccountantExportView";

afterEach(cleanup);

describe("accountant export", () => {
  let clicked: HTMLAnchorElement[];
  beforeEach(() => {
    clicked = [];
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      clicked.push(this);
    });
    URL.createObjectURL = vi.fn(() => "blob:export");
    URL.revokeObjectURL = vi.fn();
  });

  it("saves the file under the company's name and releases the link 10 s later", async () => {
    const exportAccountant = vi.fn(async () => new Blob(["zip"]));
    renderInFrame(<AccountantExportView params={{ company: "Bois/Fer : Dupont" }} />, stubFrame({ exportAccountant }));
    const user = userEvent.setup();
    await user.click(screen.getByRole("radio", { name: "Toute l'année" }));
    const year = screen.getByLabelText<HTMLSelectElement>("Année").value;
    await user.click(screen.getByRole("checkbox", { name: "Joindre les dossiers administratifs" }));
    vi.useFakeTimers();
    try {
      await act(async () => {
        screen.getByRole("button", { name: "Télécharger" }).click();
        await vi.advanceTimersByTimeAsync(0);
      });
      expect(screen.getByRole("status").textContent).toBe("Fichier téléchargé.");
      expect(exportAccountant).toHaveBeenCalledWith({ year }, true);
      expect(clicked.map((a) => a.download)).toEqual([`Ardoxa - Bois_Fer _ Dupont - ${year}.zip`]);
      vi.advanceTimersByTime(9_999);
      expect(URL.revokeObjectURL).not.toHaveBeenCalled();
      vi.advanceTimersByTime(1);
      expect(URL.revokeObjectURL).toHaveBeenCalledWith("blob:export");
    } finally {
      vi.useRealTimers();
    }
  });

  it.each([
    ["an empty answer", async () => null, "Une erreur est survenue. Réessayez."],
    [
      "a file too big",
      async () => Promise.reject(new ApiError(413, "ERREUR")),
      "Trop gros pour un seul fichier : exportez mois par mois, ou sans les dossiers administratifs.",
    ],
    ["an export running", async () => Promise.reject(new ApiError(429, "ERREUR")), "Un export est déjà en cours."],
    [
      "no answer",
      async () => Promise.reject(new ApiError(0, "RESEAU")),
      "Impossible de joindre Ardoxa. Vérifiez votre connexion internet.",
    ],
  ])("shows %s as a warning", async (_label, exportAccountant, text) => {
    renderInFrame(<AccountantExportView params={{ company: "Atelier" }} />, stubFrame({ exportAccountant }));
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Télécharger" }));
    expect((await screen.findByText(text)).className).toContain("notice--warning");
    expect(clicked).toEqual([]);
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "Télécharger" }).disabled).toBe(false);
  });

  it("hides the way home in the sidebar layout", () => {
    renderInFrame(<AccountantExportView params={{ company: "Atelier" }} />, stubFrame({}), "shell");
    expect(screen.queryByRole("button", { name: "Retour à l'accueil" })).toBeNull();
  });
});
