// A client's card ("Fiche du client") as a screen, titled with the client's
// name; once saved, back where it was opened from, or home.

import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { ClientForm } from "./ClientForm";
import { readClient } from "./client-records";
import { clientTexts as t } from "./client-texts";
import "./clients.css";

export function ClientCardView({ params }: ScreenProps<"client-fiche">) {
  const frame = useFrame();
  const client = readClient(params.client);
  const leave = () => frame.goBack(params.back ?? "accueil");
  if (!client) {
    return (
      <section className="client-screen">
        <h1 className="page-title">{t.editHeading}</h1>
        <p className="notice notice--warning" role="alert">
          {t.notFound}
        </p>
        <button type="button" className="button" onClick={leave}>
          {t.back}
        </button>
      </section>
    );
  }
  return (
    <section className="client-screen">
      <h1 className="page-title" tabIndex={-1}>
        {client.name}
      </h1>
      <ClientForm
        client={client}
        onSaved={() => {
          frame.toast(t.saved);
          leave();
        }}
        onCancel={leave}
      />
    </section>
  );
}
