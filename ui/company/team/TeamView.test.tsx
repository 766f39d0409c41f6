import { cleanup, screen, within } from "@testing-library/react";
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
});
