// Steps shared by the sign-in tests: reading the development mailbox, signing
// up, signing in with the code that was e-mailed.
import { expect, type Page } from "@playwright/test";
import type { DevService } from "../devservice";

interface MailboxMessage {
  id: string;
  to: string;
  kind: "CODE_CONNEXION" | "CODE_ACCES" | "MESSAGE";
  code: string | null;
  sentAt: string;
}

/** The newest sign-in code e-mailed to `to`, waiting for it to arrive. */
export async function latestCode(service: DevService, to: string): Promise<string> {
  let code: string | null = null;
  await expect
    .poll(async () => {
      const answer = await service.request("GET", "/dev/mailbox");
      const { messages } = (await answer.json()) as { messages: MailboxMessage[] };
      code = messages.find((m) => m.to === to && m.kind === "CODE_CONNEXION")?.code ?? null;
      return code;
    })
    .not.toBeNull();
  return code as unknown as string;
}

/** The view the frame shows. */
export function shownView(page: Page) {
  return page.locator(".frame");
}

export async function expectView(page: Page, name: string): Promise<void> {
  await expect(shownView(page)).toHaveAttribute("data-view", name);
}

/** Signs in from the sign-in page with the e-mailed code. */
export async function signIn(page: Page, service: DevService, email: string): Promise<void> {
  await expectView(page, "connexion");
  await page.getByLabel("Votre email").fill(email);
  await page.getByRole("button", { name: "Recevoir mon code" }).click();
  await expect(page.getByText("Si un compte existe pour cet email, un code vient d'être envoyé.")).toBeVisible();
  await page.getByLabel("Code reçu par email").fill(await latestCode(service, email));
  await page.getByRole("button", { name: "Me connecter" }).click();
}

export const DEMO_OWNER = "demo@ardoxa.test";
