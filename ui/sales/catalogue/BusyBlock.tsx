// What a catalogue screen shows while its reading is on its way.

export function BusyBlock() {
  return (
    <div className="catalogue-busy" aria-busy="true">
      <span className="catalogue-busy__row" />
      <span className="catalogue-busy__row" />
      <span className="catalogue-busy__row" />
    </div>
  );
}
