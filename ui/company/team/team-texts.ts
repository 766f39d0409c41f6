// The texts of the team view.

export const teamTexts = {
  title: "Mon équipe",
  disabled: "· accès coupé",
  connected: "· connecté",
  waiting: "· en attente du code",
  newCode: "Nouveau code",
  disable: "Couper l'accès",
  confirmDisable: (name: string) => `${name} ne pourra plus se connecter. Confirmer ?`,
  confirmYes: "Oui, couper l'accès",
  confirmNo: "Annuler",
  codePanel: (name: string) => `Donnez ce code à ${name}. Il marche une seule fois, pendant 24 heures.`,
  codeNoted: "C'est noté",
  empty: "Aucun salarié pour l'instant.",
  add: "Ajouter un salarié",
  newName: "Prénom du salarié",
  addSubmit: "Ajouter",
  back: "Retour",
} as const;
