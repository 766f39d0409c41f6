// "Nouveau client": the client form as a screen; the new client's page opens once it is saved.

import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { ClientForm } from "./ClientForm";
import { clientTexts as t } from "./client-texts";
import "./clients.css";

export function NewClientView(_: ScreenProps<"client-nouveau">) {
  const frame = useFrame();
  return (
    <section className="client-screen">
      <ClientForm
        client={null}
        heading="page"
        onSaved={(client) => {
          frame.toast(t.saved);
          frame.navigate(view("client", { id: client.id }));
        }}
        onCancel={() => frame.navigate(view("clients"))}
      />
    </section>
  );
}
