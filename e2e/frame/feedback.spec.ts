import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";

test("feedback is sent, and a second one over the limit reads the 429 text", async ({ page, service }) => {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");

  const opener = page.getByRole("button", { name: "Faire un retour" });
  await opener.click();
  const dialog = page.getByRole("dialog", { name: "Faire un retour" });
  await expect(dialog).toBeVisible();
  await expect(dialog.getByRole("radio", { name: "Signaler un souci" })).toBeFocused();
  const message = dialog.getByLabel("Votre message");
  await expect(message).toHaveAttribute("placeholder", "Qu'est-ce qui ne marche pas ? Sur quel écran ?");
  await page.keyboard.press("ArrowDown");
  await expect(dialog.getByRole("radio", { name: "Proposer une amélioration" })).toBeChecked();
  await expect(message).toHaveAttribute("placeholder", "Qu'est-ce qui vous simplifierait la vie ?");

  const send = dialog.getByRole("button", { name: "Envoyer" });
  await message.fill("  ok ");
  await expect(send).toBeDisabled();
  await message.fill("Un export par trimestre serait pratique.");
  await send.click();
  await expect(dialog.getByText("Merci, votre retour a bien été envoyé.")).toBeVisible();
  await dialog.getByRole("button", { name: "Fermer" }).click();
  await expect(dialog).toHaveCount(0);
  await expect(opener).toBeFocused();

  // Escape closes it too.
  await opener.click();
  await expect(dialog).toBeVisible();
  await page.keyboard.press("Escape");
  await expect(dialog).toHaveCount(0);

  await service.request("POST", "/dev/fail", {
    operation: "sendFeedback",
    status: 429,
    code: "TROP_D_ESSAIS",
    times: 1,
  });
  await opener.click();
  await dialog.getByLabel("Votre message").fill("Encore une idée.");
  await dialog.getByRole("button", { name: "Envoyer" }).click();
  await expect(dialog.getByRole("alert")).toHaveText("Vous avez déjà envoyé plusieurs retours. Réessayez plus tard.");
  // A press on the backdrop closes it.
  await page.mouse.click(5, 5);
  await expect(dialog).toHaveCount(0);
});
