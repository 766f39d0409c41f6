// Taking over the services described during onboarding (view `reprendre`):
// each listed once, those with a usual price ticked; "Enregistrer" creates the
// ticked ones one after the other as flat-rate services.

import { useCallback, useState } from "react";
import { useSubmit } from "../../core/frame/forms/use-submit";
import { WarningNotice } from "../../core/frame/forms/WarningNotice";
import { useFrame } from "../../core/frame/frame-context";
import { view } from "../../core/frame/views";
import { BusyBlock } from "./BusyBlock";
import { CatalogueHeading } from "./CatalogueHeading";
import { takeOverTexts as t } from "./catalogue-texts";
import { type DescribedService, describedServices, describedServiceText, startsTicked, takeOver } from "./take-over";
import { useLoad } from "./use-load";
import "./catalogue.css";

export function TakeOverView() {
  const { client } = useFrame();
  const load = useCallback(() => client.onboarding().then(describedServices), [client]);
  const services = useLoad(load);
  return (
    <section className="catalogue-view catalogue-take-over">
      <CatalogueHeading title={t.title} />
      <p className="page-text">{t.intro}</p>
      {services.status === "loading" && <BusyBlock />}
      {services.status === "failed" && (
        <p className="notice notice--warning" role="alert">
          {services.message}
        </p>
      )}
      {services.status === "ready" && <TakeOverForm services={services.value} />}
    </section>
  );
}

function TakeOverForm({ services }: { readonly services: readonly DescribedService[] }) {
  const frame = useFrame();
  const [ticked, setTicked] = useState<readonly boolean[]>(() => services.map(startsTicked));
  const submission = useSubmit("general");
  const chosen = services.filter((_, index) => ticked[index]);

  const save = submission.submit(
    async () => {
      const guard = frame.guard();
      await takeOver(chosen, (item) => frame.client.createItem(item));
      frame.toast(t.done);
      guard.go(view("catalogue"));
    },
    { leavesView: true },
  );

  return (
    <form className="form" onSubmit={save} noValidate>
      <WarningNotice message={submission.error} />
      <fieldset className="catalogue-fields" disabled={submission.busy}>
        <ul className="plain-list catalogue-offers">
          {services.map((service, index) => (
            <li key={service.label}>
              <label className="catalogue-check">
                <input
                  type="checkbox"
                  checked={ticked[index] ?? false}
                  onChange={(e) => setTicked(ticked.map((value, i) => (i === index ? e.target.checked : value)))}
                />
                <span>{describedServiceText(service)}</span>
              </label>
            </li>
          ))}
        </ul>
      </fieldset>
      <div className="button-row">
        <button type="submit" className="button button--primary" disabled={submission.busy || chosen.length === 0}>
          {t.save}
        </button>
        <button type="button" className="button" onClick={() => frame.navigate(view("catalogue"))}>
          {t.back}
        </button>
      </div>
    </form>
  );
}
