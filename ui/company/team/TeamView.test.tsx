import { cleanup, fireEvent, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError, type TeamMember } from "../../core/api";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import { TeamView } from "./TeamView";

afterEach(cleanup);

const member = (id: string, displayName: string, extra: Partial<TeamMember>): TeamMember => ({
  id,
  displayName,
  role: "FIELD",
  status: "ACTIVE",
  hasActiveSession: false,
  ...extra,
});

describe("team", () => {
  it("lists the field users with their status and the buttons of the active ones", async () => {
    const team = vi.fn(async () => [
      member("a", "Ana", { role: "ADMIN", hasActiveSession: true }),
      member("k", "Karim", { hasActiveSession: true }),
      member("i", "Inès", {}),
      member("l", "Léo", { status: "DISABLED" }),
    ]);
    renderInFrame(<TeamView />, stubFrame({ team }));
    const rows = await screen.findAllByRole("listitem");
    expect(rows.map((row) => row.textContent)).toEqual([
      "Karim· connectéNouveau codeCouper l'accès",
      "Inès· en attente du codeNouveau codeCouper l'accès",
      "Léo· accès coupé",
    ]);
  });

  it("adds a field user and shows the code to hand over", async () => {
    const members: TeamMember[] = [];
    const client = {
      team: vi.fn(async () => members),
      addFieldUser: vi.fn(async ({ displayName }: { displayName: string }) => {
        members.push(member("n", displayName.trim(), {}));
        return { userId: "n", code: "K7P2QX9A", expiresAt: "2027-01-02T10:00:00Z" };
      }),
    };
    renderInFrame(<TeamView />, stubFrame(client));
    expect(await screen.findByText("Aucun salarié pour l'instant.")).toBeTruthy();
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Ajouter un salarié" }));
    await user.type(screen.getByLabelText("Prénom du salarié"), " Nora ");
    await user.click(screen.getByRole("button", { name: "Ajouter" }));
    expect(await screen.findByText("Donnez ce code à Nora. Il marche une seule fois, pendant 24 heures.")).toBeTruthy();
    expect(screen.getByText("K7P2QX9A").tagName).toBe("CODE");
    expect(screen.queryByLabelText("Prénom du salarié")).toBeNull();
    expect(client.addFieldUser).toHaveBeenCalledWith({ displayName: " Nora " });
    expect((await screen.findByRole("listitem")).textContent).toContain("Nora");
    await user.click(screen.getByRole("button", { name: "C'est noté" }));
    expect(screen.queryByText("K7P2QX9A")).toBeNull();
  });

  it("cuts a member's access after confirmation, and shows failures", async () => {
    let disabled = false;
    const client = {
      team: vi.fn(async () => [member("k", "Karim", { status: disabled ? "DISABLED" : "ACTIVE" })]),
      disable: vi.fn(async () => {
        disabled = true;
      }),
      newPairingCode: vi.fn(async () => Promise.reject(new ApiError(0, "RESEAU"))),
    };
    renderInFrame(<TeamView />, stubFrame(client));
    const user = userEvent.setup();
    const row = await screen.findByRole("listitem");
    await user.click(within(row).getByRole("button", { name: "Nouveau code" }));
    expect((await screen.findByRole("alert")).textContent).toBe(
      "Impossible de joindre Ardoxa. Vérifiez votre connexion internet.",
    );
    await user.click(within(row).getByRole("button", { name: "Couper l'accès" }));
    expect(within(row).getByText("Karim ne pourra plus se connecter. Confirmer ?")).toBeTruthy();
    await user.click(within(row).getByRole("button", { name: "Annuler" }));
    expect(client.disable).not.toHaveBeenCalled();
    await user.click(within(row).getByRole("button", { name: "Couper l'accès" }));
    await user.click(within(row).getByRole("button", { name: "Oui, couper l'accès" }));
    expect(client.disable).toHaveBeenCalledWith("k");
    expect(await screen.findByText("· accès coupé")).toBeTruthy();
  });

  it.each<[string, "newPairingCode" | "disable", ApiError, string, string]>([
    [
      "a new code for a member cut off meanwhile",
      "newPairingCode",
      new ApiError(409, "ACCES_COUPE"),
      "L'accès de ce salarié est déjà coupé.",
      "Karim· accès coupé",
    ],
    [
      "cutting the access of a member cut off meanwhile",
      "disable",
      new ApiError(409, "ACCES_COUPE"),
      "L'accès de ce salarié est déjà coupé.",
      "Karim· accès coupé",
    ],
    [
      "another conflict keeps the generic sentence and the list",
      "newPairingCode",
      new ApiError(409, "AUTRE_CONFLIT"),
      "Les taux viennent de changer. Vérifiez la nouvelle liste avant de confirmer.",
      "Karim· en attente du codeNouveau codeCouper l'accès",
    ],
  ])("%s", async (_case, operation, failure, sentence, row) => {
    let cut = false;
    const client = {
      team: vi.fn(async () => [member("k", "Karim", { status: cut ? "DISABLED" : "ACTIVE" })]),
      [operation]: vi.fn(async () => {
        // Cut from another window just before this answer.
        if (failure.code === "ACCES_COUPE") cut = true;
        throw failure;
      }),
    };
    renderInFrame(<TeamView />, stubFrame(client));
    const user = userEvent.setup();
    const karim = await screen.findByRole("listitem");
    if (operation === "newPairingCode") {
      await user.click(within(karim).getByRole("button", { name: "Nouveau code" }));
    } else {
      await user.click(within(karim).getByRole("button", { name: "Couper l'accès" }));
      await user.click(within(karim).getByRole("button", { name: "Oui, couper l'accès" }));
    }
    expect((await screen.findByRole("alert")).textContent).toBe(sentence);
    await vi.waitFor(() => expect(screen.getByRole("listitem").textContent).toBe(row));
  });

  it("asks before cutting: Escape cancels and gives the focus back; a cut member's row takes it", async () => {
    let disabled = false;
    const client = {
      team: vi.fn(async () => [member("k", "Karim", { status: disabled ? "DISABLED" : "ACTIVE" })]),
      disable: vi.fn(async () => {
        disabled = true;
      }),
    };
    renderInFrame(<TeamView />, stubFrame(client));
    const user = userEvent.setup();
    const row = await screen.findByRole("listitem");
    const cutButton = within(row).getByRole("button", { name: "Couper l'accès" });
    await user.click(cutButton);
    const question = within(row).getByRole("alertdialog");
    expect(document.activeElement).toBe(within(question).getByRole("button", { name: "Annuler" }));
    fireEvent.keyDown(question, { key: "Escape" });
    expect(within(row).queryByRole("alertdialog")).toBeNull();
    expect(document.activeElement).toBe(cutButton);
    expect(client.disable).not.toHaveBeenCalled();

    await user.click(cutButton);
    await user.click(within(row).getByRole("button", { name: "Oui, couper l'accès" }));
    await vi.waitFor(() => expect(document.activeElement).toBe(screen.getByRole("listitem")));
    expect(document.activeElement?.textContent).toBe("Karim· accès coupé");
  });

  it("checks the first name before adding: blank or too long says so next to the field", async () => {
    const client = { team: vi.fn(async () => []), addFieldUser: vi.fn() };
    renderInFrame(<TeamView />, stubFrame(client));
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Ajouter un salarié" }));
    const field = screen.getByLabelText("Prénom du salarié");
    expect(document.activeElement).toBe(field);
    await user.type(field, "   {Enter}");
    expect(screen.getByText("valeur requise")).toBeTruthy();
    await user.clear(field);
    await user.type(field, `${"a".repeat(61)}{Enter}`);
    expect(screen.getByText("trop long")).toBeTruthy();
    expect(field.getAttribute("aria-invalid")).toBe("true");
    expect(client.addFieldUser).not.toHaveBeenCalled();
  });
});
