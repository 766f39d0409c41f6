// The sentences of the signature step ("Votre signature").

export const signatureTexts = {
  intro: "Signez dans le cadre, ou prenez en photo votre signature sur une feuille blanche.",
  padLabel: "Cadre de signature",
  clear: "Effacer",
  photo: "Prendre une photo",
  noSignatureOnPhoto:
    "Nous n'avons pas trouvé de signature sur cette photo. Essayez sur une feuille blanche, bien éclairée.",
  stamp: "Votre tampon, fait à partir de vos informations :",
  stampAlt: "Tampon de l'entreprise",
  signatureAlt: "Votre signature",
  privacy: "Seul vous pouvez voir et utiliser votre signature. Ardoxa ne l'appose jamais sans votre clic.",
  save: "Enregistrer ma signature",
  tooSmall: "Votre signature est trop petite. Signez en prenant toute la place.",
  encodingFailed: "Une erreur est survenue. Réessayez.",
} as const;
