// The texts of the feedback dialog.

export const feedbackTexts = {
  title: "Faire un retour",
  kind: "Type de retour",
  problem: "Signaler un souci",
  idea: "Proposer une amélioration",
  message: "Votre message",
  problemPlaceholder: "Qu'est-ce qui ne marche pas ? Sur quel écran ?",
  ideaPlaceholder: "Qu'est-ce qui vous simplifierait la vie ?",
  attached:
    "Votre nom, votre adresse email, l'écran ouvert et votre appareil sont joints au message pour vous répondre.",
  send: "Envoyer",
  sending: "Envoi…",
  thanks: "Merci, votre retour a bien été envoyé.",
  close: "Fermer",
  tooMany: "Vous avez déjà envoyé plusieurs retours. Réessayez plus tard.",
  closed: "Les retours ne sont pas encore ouverts.",
  failed: "Le retour n'est pas parti. Réessayez dans un instant.",
} as const;
