// The sidebar's own words.

export const sidebarTexts = {
  search: "Rechercher…",
  searchName: (shortcut: string) => `Aller à un écran ou chercher (${shortcut})`,
  navigation: "Navigation principale",
  offline: "Il faut du réseau pour les autres écrans.",
  account: "Compte",
} as const;
