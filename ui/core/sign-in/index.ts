// Sign-in, sign-up, pairing and the sign-out confirmation: the screens a
// device shows before anyone is signed in, so they ship with the first page.

import { defineDomain } from "../frame/domain";
import { PairingView } from "./PairingView";
import { SignInView } from "./SignInView";
import { SignOutView } from "./SignOutView";
import { SignUpView } from "./SignUpView";

export const signIn = defineDomain({
  name: "sign-in",
  views: ["connexion", "inscription", "code-acces", "deconnexion"],
  screens: {
    connexion: SignInView,
    inscription: SignUpView,
    "code-acces": PairingView,
    deconnexion: SignOutView,
  },
});
